#pragma once

#include "engine/core/display_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/opacity_group.h"

// How the screens' popups come and go: they grow from a place at the side while they fade in, and go back the same
// way. Taps reach a popup only while it is open.
namespace game::ui {

/// Where a popup grows from and shrinks back to, and where it stands open.
struct PopupPlaces {
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
};

inline constexpr float kPopupSeconds = 0.5f;

/// Closed at once: no size, no opacity, no taps.
void HidePopup(engine::DisplayObject& popup, engine::ui::OpacityGroup* group);
/// Opens (from the open position to the final one, full size, opaque) or closes (the way back) over 0.5 s.
void MovePopup(engine::tween::TweenManager& tweens, engine::DisplayObject& popup, engine::ui::OpacityGroup* group,
               const PopupPlaces& places, bool open);

/// The same motion for a popup controller that keeps its opacity group and places together (bound from its layout).
struct PopupMotion {
    static constexpr float kSeconds = kPopupSeconds;

    engine::Ref<engine::ui::OpacityGroup> group;
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;

    /// The popup is the object of `controller`.
    void Hide(engine::Component& controller) const { HidePopup(controller.object(), group.get()); }
    void Open(engine::Component& controller) const { Move(controller, true); }
    void Close(engine::Component& controller) const { Move(controller, false); }

private:
    void Move(engine::Component& controller, bool open) const;
};

} // namespace game::ui
