#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/settings/links.h"

namespace engine::platform {
class AdMediation;
}

namespace game {
class ScreenMain;
}

namespace game::tutorial {
class TutoTumblo;
}

namespace game::settings {

/// The consent popup: it holds the board until the player accepts the privacy terms, which it records in the player
/// state and with the ad network before it starts the board tutorial. It has no way to decline.
class GDPRPopup : public engine::Behaviour {
public:
    GDPRPopup(Data::PlayerData& playerData, engine::platform::AdMediation& ads) : playerData(playerData), ads(ads) {}

    Data::PlayerData& playerData;
    engine::platform::AdMediation& ads;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<tutorial::TutoTumblo> tutoTumblo;
    engine::ObjectHandle gdprPopup;
    engine::Ref<engine::ui::OpacityGroup> gdprPopupCanvasGroup;
    Links links;

    /// Shown, holding the screen, while the player has not accepted; gone otherwise.
    void Start() override;
    /// Accepts: the popup fades out over 0.7 s, then the consent is recorded and the tutorial starts. A second tap
    /// during the fade does nothing.
    void GdprClose();
    void Privacy() const { links.OpenPrivacyPage(); }
    void Terms() const { links.OpenTermsPage(); }

    static constexpr float kFadeSeconds = 0.7f;

private:
    void Accepted();

    bool accepting_ = false;
};

} // namespace game::settings
