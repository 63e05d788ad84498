#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/sdl_handles.h"

namespace engine::render {

/// The pixel size to rasterise something drawn `pixels` wide: exact when small, then in steps of about 4 %, so that
/// a picture growing in a tween reuses a few rasters instead of making one per frame.
int RasterSize(float pixels);

/// Textures made on demand and kept while they are drawn. Past the byte budget, the ones drawn longest ago go.
class TextureCache {
public:
    explicit TextureCache(size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    /// The texture under the key, made by `make` the first time. A failed make (nullptr) is remembered too, so a
    /// broken picture costs one attempt, not one a frame.
    SDL_Texture* Get(const std::string& key, const std::function<TexturePtr()>& make);
    /// Called once a frame; drops what does not fit the budget.
    void Trim();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    size_t budgetBytes_;
    size_t totalBytes_ = 0;
    uint64_t uses_ = 0;
};

} // namespace engine::render
