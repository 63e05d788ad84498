#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

#include "engine/render/sdl_handles.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

/// The game's pictures, read from <art folder>/<name>.svg (or .png) and rasterised at the size they are drawn.
/// A picture that is missing or cannot be read shows as a placeholder, with one log line per name.
/// A drawing whose size changes from frame to frame (a popup growing open) is drawn from a raster of it already made
/// while one is at least half the size asked for, and rasterised anew once its size holds for two frames: a popup's
/// opening makes a few rasters instead of one a frame. Such a raster for a size that will do as it is waits too once
/// this frame has spent its share of time rasterising, so that a popup coming to rest spreads its rasters over a
/// few frames instead of stalling one. A picture with no raster at all is rasterised at once: nothing draws blank.
/// The drawings a frame shows for the first time (the first frame of a screen) are rasterised side by side on a few
/// threads, once the frame has said what it will draw (`Want`, then `RasteriseWanted`). The largest of them, a
/// screen's background, would hold that frame up alone: that frame draws it from a raster of half its size, made with
/// the others, while its own raster is made on a thread of its own, to be drawn from the next frame on. Without
/// those threads (a web page) every large one is rasterised at half size first and sharpened in the frames after.
class ArtLibrary {
public:
    ArtLibrary(SDL_Renderer* renderer, std::filesystem::path artFolder);

    /// The picture for drawing at about width × height pixels. An empty name gives a plain white texture (a tinted
    /// rectangle).
    SDL_Texture* Picture(const std::string& name, float width, float height);
    /// The frame will draw the picture at about width × height pixels: if it has no raster of it at all, it is
    /// rasterised by `RasteriseWanted`, with the others wanted.
    void Want(const std::string& name, float width, float height);
    /// Rasterises the pictures wanted, side by side.
    void RasteriseWanted();
    /// One white pixel.
    SDL_Texture* white() const { return white_.get(); }
    /// Called once a frame, after drawing.
    void EndFrame();
    /// Drops the rasters not drawn in this frame: the screen they belonged to has gone.
    void DropUndrawn();
    /// The rasters kept are bounded by what a few screens of this many pixels show.
    void SetScreenPixels(Vec2 pixels);
    size_t rasterCount() const { return rasters_.count(); }
    size_t rasterBytes() const { return rasters_.bytes(); }

private:
    struct Source {
        std::string bytes;
        bool svg = false;
    };
    const Source* FindSource(const std::string& name);
    /// The picture's file, its drawing (.svg) or else its bitmap (.png), or why there is none ("art not found: …").
    Result<Source> ReadSource(const std::string& name) const;
    /// The pixels of a picture at a size, or SDL_image's reason. Touches nothing of the library: pictures are
    /// rasterised on several threads at once.
    static Result<SurfacePtr> RasteriseSurface(const Source& source, int width, int height);
    /// The texture of a raster made, or nullptr with the picture marked unreadable and one log line.
    TexturePtr Keep(const std::string& name, Result<SurfacePtr> surface);
    TexturePtr Rasterise(const std::string& name, const Source& source, int width, int height);
    TexturePtr MakeTexture(SDL_Surface* surface);
    /// A raster of the picture already made, at least half of `width` wide, the nearest to it; else nullptr.
    SDL_Texture* NearestRaster(const std::string& name, int width);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::optional<Source>> sources_;
    std::unordered_set<std::string> unreadable_;
    TextureCache rasters_;
    /// Per picture, the raster sizes made (some may have been dropped since).
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> sizes_;
    /// Raster keys asked for in this frame and in the last one, and not made.
    std::unordered_set<std::string> askedNow_;
    std::unordered_set<std::string> askedBefore_;
    struct Wanted {
        std::string name;
        const Source* source;
        int width;
        int height;
    };
    std::vector<Wanted> wanted_;
    /// A drawing's own raster made on a thread, by raster key, while a stand-in of half its size is drawn.
    struct Coming {
        std::future<Result<SurfacePtr>> raster;
        int width = 0;
        int height = 0;
        std::string standIn;
        bool startedThisFrame = true;
    };
    /// The picture at half its width and height, its stand-in.
    static Wanted HalfOf(Wanted picture);
    /// Starts the picture's own raster on a thread, to be drawn once it has come in place of its half-size stand-in.
    void StartComing(const Wanted& picture);
    /// The picture's own raster once it has come (waiting for it if it is not done yet), its stand-in dropped; nullptr
    /// while none is coming, or while it is in the frame that asked for it.
    SDL_Texture* TakeComing(const std::string& name, const std::string& key);
    std::unordered_map<std::string, Coming> coming_;
    /// Time spent rasterising in this frame, in performance-counter ticks.
    uint64_t rasterisingThisFrame_ = 0;
    TexturePtr white_;
    TexturePtr placeholder_;
};

} // namespace engine::render
