#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"

namespace game {
class ScreenMain;
}

// How the screens' popups come and go: they grow from a place at the side while they fade in, and go back the same
// way. Taps reach a popup only while it is open.
namespace game::ui {

/// Where a popup grows from and shrinks back to, and where it stands open.
struct PopupPlaces {
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
};

/// The motion of one popup: its opacity group and its places. Without an open position it shrinks and fades where
/// it stands; without a final one it grows where it stands.
struct PopupMotion {
    static constexpr float kSeconds = 0.5f;

    engine::Ref<engine::ui::OpacityGroup> group;
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;

    /// Closed at once: no size, no opacity, no taps.
    void Hide(engine::DisplayObject& popup) const;
    /// From the open position to the final one, full size and opaque, over 0.5 s.
    void Open(engine::DisplayObject& popup) const;
    /// The way back.
    void Close(engine::DisplayObject& popup) const;
    /// Opens, and holds the screen while open: no drops, the power-up timer stands still, the listed controls off.
    void OpenAndHold(engine::DisplayObject& popup, const engine::Ref<ScreenMain>& main) const;
    /// Closes, and gives the screen back.
    void CloseAndRelease(engine::DisplayObject& popup, const engine::Ref<ScreenMain>& main) const;

private:
    void Move(engine::DisplayObject& popup, bool open) const;
};

} // namespace game::ui
