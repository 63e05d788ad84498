#include "game/balls/out_of_balls_popup.h"

#include "engine/core/engine.h"
#include "game/data/game_data.h"
#include "game/data/save_together.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"

namespace game::balls {

using RewardType = Data::GameData::RewardType;

void OutOfBallsPopup::Start() {
    motion().Hide(object());
    if (engine::ui::Label* refill = ballsRefillText.get()) {
        refill->text = std::to_string(gameData.BallsRefill());
    }
}

void OutOfBallsPopup::OutOfBallsPopupOpen() {
    popupOpen = true;
    motion().OpenAndHold(object(), main);
    if (engine::ui::Button* button = hardButton.get()) {
        button->interactable = playerData.HardCurrencyNumber() >= kPrice;
    }
    // A handle, not this: the action stays with the game data after the popup and its screen have gone.
    const engine::Ref<OutOfBallsPopup> self = this;
    gameData.SetRewaredAction(
        [self] {
            if (OutOfBallsPopup* popup = self.get()) {
                popup->AddBalls();
            }
        },
        kRewardedType);
}

void OutOfBallsPopup::OutOfBallsPopupClose() {
    popupOpen = false;
    motion().CloseAndRelease(object(), main);
}

void OutOfBallsPopup::BuyBallsWithHard() {
    // The button is live only for a player who can pay; a press that still finds too little buys nothing.
    if (!popupOpen || playerData.HardCurrencyNumber() < kPrice) {
        return;
    }
    sound::Play(*this, sound::kPurchase);
    {
        // The gems and the balls they buy reach the save together.
        Data::SaveTogether bought(playerData);
        if (ScreenMain* screenMain = main.get()) {
            screenMain->UpdateIndicators(RewardType::HardCurrency, -kPrice);
        }
        AddBalls();
    }
    analytics::BuyBalls();
}

void OutOfBallsPopup::AddBalls() {
    const auto refill = static_cast<float>(gameData.BallsRefill());
    sound::Play(*this, sound::kPayBalls);
    {
        // The cooldown's end and the refill reach the save together.
        Data::SaveTogether refilled(playerData);
        playerData.SetOutOfBalls(false);
        if (ScreenMain* screenMain = main.get()) {
            screenMain->UpdateIndicators(RewardType::Balls, refill);
        }
    }
    if (engine::DisplayObject* at = places.finalPosition.get(); at != nullptr && !rewardPopup.empty()) {
        engine::DisplayObject& copy = screen().Spawn(rewardPopup, at, at->position());
        if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
            popup->Animation(true, refill, RewardType::Balls, true, kRewardScale, kRewardSeconds, false, {});
        }
    }
    OutOfBallsPopupClose();
}

} // namespace game::balls
