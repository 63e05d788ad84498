#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace game::bingo {

/// Fits the card and the draw ball (its object's children) between the counters and the board once the screen
/// fitting has scaled and shifted the board: on wider screens the board grows into the room above it, and the
/// panel shrinks to stay clear of it, hanging from the same top. When the screen changes its shape, the panel
/// follows the board's new fitting.
class CardFitting : public engine::Behaviour {
public:
    /// The board root, already fitted.
    engine::ObjectHandle board;
    /// The panel's top and bottom in world units on the reference screen (its bottom in the board's units).
    float top = 0;
    float bottom = 0;

    void Start() override { Fit(); }
    /// After the updates, in which the board follows a change of screen.
    void LateUpdate() override;

private:
    void Fit();

    engine::Vec2 fittedScreen_{};
};

} // namespace game::bingo
