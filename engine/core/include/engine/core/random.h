#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

/// The game's random source: freshly seeded from the clock unless a seed is set, so one seed makes a whole run
/// reproducible.
class Random {
public:
    Random();
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) { engine_.seed(seed); }

    /// A uniform float in [min, max], both ends included (the engine's Range for floats).
    float Range(float min, float max);
    /// A uniform integer in [min, max), max excluded (the engine's Range for integers); min when the range is empty.
    int RangeInt(int min, int max);
    /// A uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    /// A random non-negative 31-bit key, for random orders.
    int32_t Key();

    /// Random order: every element gets a random 31-bit key, then a stable sort by key.
    template <typename T> void Shuffle(std::vector<T>& items) {
        std::vector<std::pair<int32_t, T>> keyed;
        keyed.reserve(items.size());
        for (auto& item : items) {
            keyed.emplace_back(Key(), std::move(item));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < items.size(); ++i) {
            items[i] = std::move(keyed[i].second);
        }
    }

private:
    std::mt19937_64 engine_;
};

} // namespace engine
