#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"

namespace game::ui {

/// How the menu popups open and close: from their open place they grow to full size, fade in and move to where
/// they rest, side by side, and back the same way. Taps reach a popup only while it is open.
struct PopupMotion {
    static constexpr float kSeconds = 0.5f;

    engine::Ref<engine::ui::OpacityGroup> group;
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;

    /// The popup is the object of `controller`. Closed at once: no size, no opacity, no taps.
    void Hide(engine::Component& controller) const;
    void Open(engine::Component& controller) const;
    void Close(engine::Component& controller) const;
};

} // namespace game::ui
