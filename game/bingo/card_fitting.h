#pragma once

#include "engine/core/display_object.h"

namespace game::bingo {

/// Fits the card and the draw ball (its object's children) between the counters and the board once the screen
/// fitting has scaled and shifted the board: on wider screens the board grows into the room above it, and the
/// panel shrinks to stay clear of it, hanging from the same top.
class CardFitting : public engine::Behaviour {
public:
    /// The board root, already fitted.
    engine::ObjectHandle board;
    /// The panel's top and bottom in world units on the reference screen (its bottom in the board's units).
    float top = 0;
    float bottom = 0;

    void Start() override;
};

} // namespace game::bingo
