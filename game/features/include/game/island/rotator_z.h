#pragma once

#include "engine/core/display_object.h"

namespace game::island {

/// Turns its object about the screen's axis at a steady speed: sails, wheels and pinwheels of the island.
class RotatorZ : public engine::Behaviour {
public:
    /// Degrees per second; negative turns clockwise.
    float Speed = 2.0f;

    void Update() override;
};

} // namespace game::island
