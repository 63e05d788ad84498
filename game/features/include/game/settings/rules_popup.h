#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::settings {

class SettingsPopup;

/// The rules of the game on one panel. It grows out of the control it was opened from (by the draw ball, by the card,
/// in the settings) and glides to the middle; it closes by shrinking and fading where it stands. It holds the screen
/// while it is open, and leaves it held when the settings popup it was opened over is still open.
class RulesPopup : public engine::Behaviour {
public:
    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<engine::ui::OpacityGroup> rulesPopupCanvasGroup;
    engine::ObjectHandle openPositionBingoBall;
    engine::ObjectHandle openPositionGrid;
    engine::ObjectHandle openPositionSettings;
    engine::ObjectHandle finalPosition;
    engine::Ref<SettingsPopup> settingsPopup;

    /// Closed: no size, no opacity.
    void Start() override;

    void RulesPopupOpenBingoBall() { Open(openPositionBingoBall); }
    void RulesPopupOpenGrid() { Open(openPositionGrid); }
    void RulesPopupOpenSettings() { Open(openPositionSettings); }
    void RulesPopupClose();

    bool IsOpen() const { return open_; }

private:
    void Open(const engine::ObjectHandle& from);
    /// From `from`; without it, it shrinks where it stands.
    ui::PopupMotion motion(const engine::ObjectHandle& from = {}) const {
        return {rulesPopupCanvasGroup, from, finalPosition};
    }

    bool open_ = false;
};

} // namespace game::settings
