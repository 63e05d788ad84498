#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"

namespace engine::render {

/// The pixel size to rasterise something drawn `pixels` wide: exact when small, then in steps of about 4 %, so that
/// a picture growing in a tween reuses a few rasters instead of making one per frame.
int RasterSize(float pixels);

/// Textures made on demand and kept while they are drawn, within a byte budget (a texture's pixels, which the
/// graphics driver holds too). Past the budget, the ones drawn longest ago go, but never one drawn in this frame:
/// what one frame shows is always kept whole.
class TextureCache {
public:
    explicit TextureCache(size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    /// The texture under the key, made by `make` the first time. A failed make (nullptr) is remembered too, so a
    /// broken picture costs one attempt, not one a frame.
    SDL_Texture* Get(const std::string& key, const std::function<TexturePtr()>& make);
    /// The texture under the key if it has been made (it then counts as drawn), else nullptr.
    SDL_Texture* Find(const std::string& key);
    /// Whether a texture is made under the key; it does not count as drawn.
    bool Has(const std::string& key) const;
    /// Called once a frame, after drawing: drops what does not fit the budget, and starts the next frame.
    void EndFrame();
    /// Drops every texture not drawn in this frame (a screen was left: the new one has drawn what it shows).
    void DropUndrawn();
    /// Drops the texture under the key, if one is made.
    void Drop(const std::string& key);
    /// The budget: what `screens` screens of `screenPixels` hold, and never less than `leastBytes`.
    void FitScreens(Vec2 screenPixels, size_t screens, size_t leastBytes);

    size_t count() const { return entries_.size(); }
    size_t bytes() const { return totalBytes_; }

private:
    struct Entry {
        TexturePtr texture;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    void Drop(std::unordered_map<std::string, Entry>::iterator entry);

    std::unordered_map<std::string, Entry> entries_;
    size_t budgetBytes_;
    size_t totalBytes_ = 0;
    uint64_t frame_ = 1;
};

} // namespace engine::render
