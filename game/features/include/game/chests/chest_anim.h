#pragma once

#include <cstdint>

#include "engine/core/display_object.h"

namespace game::chests {

/// Shakes a chest picture now and then to draw the eye.
class ChestAnim : public engine::Behaviour {
public:
    float duration = 1;
    float strength = 5;
    int32_t vibrato = 50;
    float random = 90;
    bool snaping = false;
    bool fadeOut = true;
    /// Seconds between shakes.
    float animationDelay = 10;
    /// Seconds to the next shake.
    float timer = 0;

    void Start() override { timer = animationDelay; }
    void Update() override;
    /// Shakes the picture once, now.
    void ChestAnimation();
};

} // namespace game::chests
