#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/services/rewarded_ad_controller.h"

namespace game {

/// A rewarded-ad controller on a single button: the button on its own object, found at start, whose taps show the
/// ad. A layout puts one on a button with "behaviours": ["RewardedAdButton"].
class RewardedAdButton final : public RewardedAdController {
public:
    RewardedAdButton(engine::platform::AdMediation& ads, Data::GameData& gameData, std::string rewardedAdUnitId)
        : RewardedAdController(ads, gameData, std::move(rewardedAdUnitId)) {}

    engine::Ref<engine::ui::Button> myButton;
    /// The button's caption: unless set, the label on or under the controller's object, found at start.
    engine::Ref<engine::ui::Label> myButtonText;

    void Start() override;

protected:
    void ShowReady(bool ready) override;
};

} // namespace game
