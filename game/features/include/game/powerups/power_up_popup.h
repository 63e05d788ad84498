#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/bingo/offer_popup.h"
#include "game/data/game_data.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::powerups {

class PowerUps;

/// The popup that offers the prepared power-up (and the number draw's one more number): it grows from its open
/// place to the middle while it fades in, holds the screen while it is open, and shows whether a video is ready.
/// Opening registers the power-up's effect for the rewarded video; once that reward is granted, the popup closes.
class PowerUpPopup : public engine::Behaviour, public bingo::OfferPopup {
public:
    PowerUpPopup(Data::GameData& gameData, engine::platform::AdMediation& ads) : gameData(gameData), ads(ads) {}

    Data::GameData& gameData;
    engine::platform::AdMediation& ads;
    static constexpr const char* kRewardedType = "PowerUp";

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<PowerUps> powerUps;
    engine::Ref<engine::ui::OpacityGroup> powerupPopupCanvasGroup;
    /// Where the popup grows from and shrinks back to, and where it stands open.
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
    engine::Ref<engine::ui::Button> videoButton;
    engine::Ref<engine::ui::Label> videoButtonText;
    std::string rewardedAdUnitId;
    bool popupOpen = false;

    /// Closed: no size, no opacity.
    void Start() override;
    /// While open: the video's readiness, and the close once the offered reward has been granted.
    void Update() override;

    void PowerUpPopupOpen() override;
    void PowerUpPopupClose();
    /// "GET" and a live video button while a video is ready, "Not Ready" otherwise; kept in `adReady` too.
    void CheckAdStatus();

private:
    ui::PopupMotion motion() const { return {powerupPopupCanvasGroup, openPosition, finalPosition}; }
    /// Opening registered a rewarded action; its grant clears it.
    bool offered_ = false;
};

} // namespace game::powerups
