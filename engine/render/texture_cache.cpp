/*
 * Keeps made textures under string keys and evicts the least recently used once their estimated
 * size passes a budget. Get stamps entries from a growing counter, and Trim sorts by that stamp;
 * eviction happens only in Trim, so pointers from Get stay valid until then.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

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
    // Rounds up to the next sixteenth of a doubling: 99 to 103 pixels all give 104.
    const float stepped = std::exp2(std::ceil(std::log2(pixels) * kStepsPerDoubling) / kStepsPerDoubling);
    return std::min(kLargest, static_cast<int>(std::ceil(stepped)));
}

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
    found->second.lastUse = ++uses_;
    return found->second.texture.get();
}

void TextureCache::Trim() {
    if (totalBytes_ <= budgetBytes_) {
        return;
    }
    std::vector<std::pair<uint64_t, std::string>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        // Failed entries hold no bytes, and dropping them would cause another attempt.
        if (entry.texture) {
            byAge.emplace_back(entry.lastUse, key);
        }
    }
    std::sort(byAge.begin(), byAge.end());
    // Down to three quarters of the budget, so that trimming is not needed again in the next frame.
    for (const auto& [lastUse, key] : byAge) {
        // With a budget of 64 MiB, eviction stops at 48 MiB or less.
        if (totalBytes_ <= budgetBytes_ / 4 * 3) {
            break;
        }
        auto entry = entries_.find(key);
        totalBytes_ -= entry->second.bytes;
        entries_.erase(entry);
    }
}

} // namespace engine::render
