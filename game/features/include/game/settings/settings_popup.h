#pragma once

#include <cstdint>

#include "engine/core/display_object.h"
#include "engine/ui/label.h"
#include "game/data/player_data.h"
#include "game/settings/links.h"
#include "game/ui/popup_motion.h"

namespace engine::platform {
class AdMediation;
}

namespace game {
class ScreenMain;
}

namespace game::settings {

/// The settings popup, opened from the board's gear: the privacy policy, the terms, a contact mail carrying the
/// player's id, the rules, and a reset of the player's progress. It holds the screen while it is open.
class SettingsPopup : public engine::Behaviour {
public:
    SettingsPopup(Data::PlayerData& playerData, engine::platform::AdMediation& ads)
        : playerData(playerData), ads(ads) {}

    Data::PlayerData& playerData;
    engine::platform::AdMediation& ads;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    /// The popup's opacity group and the places it grows from and stands at.
    ui::PopupMotion motion;
    /// The reset control's caption, which asks for the second tap and says when the progress is gone.
    engine::Ref<engine::ui::Label> resetText;
    Links links;

    /// Closed: no size, no opacity.
    void Start() override;

    void SettingsPopupOpen();
    void SettingsPopupClose();
    void Privacy() const { links.OpenPrivacyPage(); }
    void Terms() const { links.OpenTermsPage(); }
    /// A new mail to the game's contact address whose body carries the player's id.
    void Contact() const { links.OpenContactMail(playerData.UserID()); }
    /// The first tap asks for a second one within a few seconds; the second clears the player state (and the
    /// consent the ad network keeps) and starts the game afresh from the start-up screen.
    void Reset();

    bool IsOpen() const { return open_; }
    bool ResetArmed() const { return resetArmed_; }

    /// How long the reset waits for its second tap, in real seconds.
    static constexpr float kResetConfirmSeconds = 3.0f;
    static constexpr const char* kResetCaption = "Reset Progress";
    static constexpr const char* kResetConfirmCaption = "Sure? Tap again";

private:
    void ShowResetCaption(const char* caption);
    void DisarmReset();

    bool open_ = false;
    bool resetArmed_ = false;
    /// Tells a stale disarming call from the current one.
    uint32_t resetArming_ = 0;
};

} // namespace game::settings
