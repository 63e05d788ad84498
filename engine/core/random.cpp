/*
 * Draws floats, integers and sort keys from one shared generator, so a draw of one kind changes
 * what later draws of the others give.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {

Random::Random() {
    Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

float Random::Range(float min, float max) {
    // 24 random bits give every float step of [0, 1] including both ends.
    const auto bits = static_cast<uint32_t>(engine_() >> 40);
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

int Random::RangeInt(int min, int max) {
    if (max <= min) {
        // An empty range draws nothing, so the sequence stays where it was.
        return min;
    }
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(engine_);
}

int32_t Random::Key() {
    // Dropping 33 of 64 bits leaves 31, which fit without reaching the sign.
    return static_cast<int32_t>(engine_() >> 33);
}

} // namespace engine
