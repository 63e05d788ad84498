#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/sdl_handles.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

/// The game's pictures, read from <art folder>/<name>.svg (or .png) and rasterised at the size they are drawn.
/// A picture that is missing or cannot be read shows as a placeholder, with one log line per name.
class ArtLibrary {
public:
    ArtLibrary(SDL_Renderer* renderer, std::filesystem::path artFolder);

    /// The picture for drawing at about width × height pixels. An empty name gives a plain white texture (a tinted
    /// rectangle).
    SDL_Texture* Picture(const std::string& name, float width, float height);
    /// One white pixel.
    SDL_Texture* white() const { return white_.get(); }
    /// Called once a frame.
    void Trim() { rasters_.Trim(); }
    size_t rasterCount() const { return rasters_.count(); }

private:
    struct Source {
        std::string bytes;
        bool svg = false;
    };
    const Source* FindSource(const std::string& name);
    TexturePtr Rasterise(const std::string& name, const Source& source, int width, int height);
    TexturePtr MakeTexture(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::optional<Source>> sources_;
    std::unordered_set<std::string> unreadable_;
    TextureCache rasters_;
    TexturePtr white_;
    TexturePtr placeholder_;
};

} // namespace engine::render
