#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"

namespace engine::ui {

/// Sends the frame's pointer events to the interface, touch style: a press enters and presses the topmost control
/// under the finger, a release over the same button clicks it (if interactable) and leaves it.
///
/// Only the topmost graphic under the pointer takes a tap: a popup's backdrop keeps the board beneath from getting
/// it. A press that lands on the interface sets Input::pointerOverControl for the behaviours of the frame.
/// Every canvas makes sure its screen has one.
class EventSystem : public ScreenSystem {
public:
    explicit EventSystem(Screen& screen) : screen_(screen) {}

    void EarlyUpdate() override;

    /// The topmost interface object under a screen point that takes taps: an active image or label marked as a
    /// raycast target, or a button, whose rectangle holds the point. nullptr when the point is on the world.
    DisplayObject* RaycastTop(Vec2 screenPoint) const;

private:
    /// `button`: the one under the press, found by the caller's raycast.
    void Press(Button* button);
    void Release(Vec2 screenPoint);
    void Move(Vec2 screenPoint);
    Button* ButtonAt(Vec2 screenPoint) const;
    void Hover(Button* button);

    Screen& screen_;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    bool held_ = false;
};

} // namespace engine::ui
