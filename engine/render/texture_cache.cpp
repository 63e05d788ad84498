/*
 * Keeps textures by key with an estimate of their bytes and, at the end of a frame over budget,
 * drops those unused for longest. Get and Find stamp an entry with the current frame number, and
 * EndFrame and DropUndrawn spare what carries it. EndFrame then advances the number, so it belongs
 * after the frame's last lookup.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

// Rounds up to few sizes, so that slowly growing text reuses textures. Up to 32 each whole pixel
// counts; above it there are 16 steps per doubling: 40 and 41 both give 42.
int RasterSize(float pixels) {
    constexpr float kExactUpTo = 32;
    constexpr float kStepsPerDoubling = 16;
    constexpr int kLargest = 4096;
    if (!(pixels > 1)) { // also catches NaN
        return 1;
    }
    if (pixels <= kExactUpTo) {
        return static_cast<int>(std::ceil(pixels));
    }
    const float stepped = std::exp2(std::ceil(std::log2(pixels) * kStepsPerDoubling) / kStepsPerDoubling);
    return std::min(kLargest, static_cast<int>(std::ceil(stepped)));
}

// A null from make is stored too, with zero bytes, so a failed texture is not attempted on every
// draw.
SDL_Texture* TextureCache::Get(const std::string& key, const std::function<TexturePtr()>& make) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        entry.texture = make();
        if (entry.texture) {
            int width = 0;
            int height = 0;
            SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &width, &height);
            entry.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        }
        totalBytes_ += entry.bytes;
        found = entries_.emplace(key, std::move(entry)).first;
    }
    found->second.lastFrame = frame_;
    return found->second.texture.get();
}

SDL_Texture* TextureCache::Find(const std::string& key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    found->second.lastFrame = frame_;
    return found->second.texture.get();
}

void TextureCache::FitScreens(Vec2 screenPixels, size_t screens, size_t leastBytes) {
    const auto width = static_cast<size_t>(std::max(0.0f, screenPixels.x));
    const auto height = static_cast<size_t>(std::max(0.0f, screenPixels.y));
    // Two screens of 1000 by 2000 at four bytes a pixel give 16,000,000 bytes.
    budgetBytes_ = std::max(leastBytes, screens * width * height * 4);
}

// Unlike Find, this does not stamp the entry, so asking does not keep it alive.
bool TextureCache::Has(const std::string& key) const {
    auto found = entries_.find(key);
    return found != entries_.end() && found->second.texture;
}

void TextureCache::Drop(std::unordered_map<std::string, Entry>::iterator entry) {
    totalBytes_ -= entry->second.bytes;
    entries_.erase(entry);
}

void TextureCache::Drop(const std::string& key) {
    if (auto entry = entries_.find(key); entry != entries_.end()) {
        Drop(entry);
    }
}

void TextureCache::EndFrame() {
    if (totalBytes_ > budgetBytes_) {
        std::vector<std::pair<uint64_t, std::string>> byAge;
        byAge.reserve(entries_.size());
        for (const auto& [key, entry] : entries_) {
            // Textures of this frame stay even if the total then remains over budget.
            if (entry.texture && entry.lastFrame != frame_) {
                byAge.emplace_back(entry.lastFrame, key);
            }
        }
        std::sort(byAge.begin(), byAge.end());
        // Down to three quarters of the budget, so that trimming is not needed again in the next frame.
        for (const auto& [lastFrame, key] : byAge) {
            if (totalBytes_ <= budgetBytes_ / 4 * 3) {
                break;
            }
            Drop(entries_.find(key));
        }
    }
    ++frame_;
}

// Call it before EndFrame: afterwards no entry carries the new frame number and every texture
// would go.
void TextureCache::DropUndrawn() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // Taken first, because Drop invalidates the iterator it erases.
        auto next = std::next(entry);
        if (entry->second.texture && entry->second.lastFrame != frame_) {
            Drop(entry);
        }
        entry = next;
    }
}

} // namespace engine::render
