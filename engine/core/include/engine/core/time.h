#pragma once

#include <cstdint>

namespace engine {

/// The frame's clocks. Game code reads time here, never from the system.
struct Time {
    /// Game-time duration of this frame: min(wall step, maximumDeltaTime) × timeScale.
    float deltaTime = 0;
    /// This frame's duration, unaffected by the time scale.
    float unscaledDeltaTime = 0;
    /// Wall time since the previous frame, not capped, without background time (real-time tweens).
    float realtimeDelta = 0;
    /// 0 freezes game-time countdowns, scaled tweens and physics; takes effect from the next frame.
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
};

} // namespace engine
