#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/services/rewarded_ad_controller.h"

namespace game {

/// The rewarded-ad controller of a playing screen: it drives every ad button of the screen (each button named
/// "ShowAd" in the screen's layouts, whose taps the screen's "ShowAd" operation brings to `ShowAd`). A leaving screen
/// detaches it first (`Unsubscribe`), so it hears nothing more.
class RewardedAdInit final : public RewardedAdController {
public:
    /// One ad button and its caption; either may be absent.
    struct adButton {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Label> text;
    };

    RewardedAdInit(engine::platform::AdMediation& ads, Data::GameData& gameData, std::string rewardedAdUnitId)
        : RewardedAdController(ads, gameData, std::move(rewardedAdUnitId)) {}

    /// Set when the screen is built.
    std::vector<adButton> adButtons;

protected:
    void ShowReady(bool ready) override;
};

} // namespace game
