/*
 * Offers a refill of balls when the player has run out, either bought with hard currency or
 * granted by a rewarded action, and pays it out. Opening and closing start scale, fade and move
 * tweens side by side and call GameInnactive on the main screen with true or false. popupOpen
 * flips at once, ahead of the tweens, and decides whether a purchase is accepted. Both ways to get
 * balls end in AddBalls, which hands over the refill and closes the popup.
 */
#include "game/balls/out_of_balls_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"
#include "game/services/analytics_events.h"
#include "game/ui/fade.h"

namespace game::balls {

using RewardType = Data::GameData::RewardType;

void OutOfBallsPopup::Start() {
    object().SetLocalScale({0, 0, 0});
    if (engine::ui::OpacityGroup* group = outOfBallsPopupCanvasGroup.get()) {
        group->alpha = 0;
    }
    if (engine::ui::Label* refill = ballsRefillText.get()) {
        refill->text = std::to_string(gameData.BallsRefill());
    }
    // Takes the state from popupOpen instead of assuming the popup is closed.
    SetTakesTaps(popupOpen);
}

void OutOfBallsPopup::SetTakesTaps(bool takesTaps) {
    if (engine::ui::OpacityGroup* group = outOfBallsPopupCanvasGroup.get()) {
        group->interactable = takesTaps;
        group->blocksRaycasts = takesTaps;
    }
}

void OutOfBallsPopup::OutOfBallsPopupOpen() {
    popupOpen = true;
    engine::tween::TweenManager& tweens = engine().tweens();
    // The jump to openPosition comes before the tweens so that the move starts there; without that
    // object the popup sets off from where it stands.
    if (const engine::DisplayObject* from = openPosition.get()) {
        object().SetPosition(from->position());
    }
    tweens.Scale(object(), 1, kTweenSeconds);
    if (engine::ui::OpacityGroup* group = outOfBallsPopupCanvasGroup.get()) {
        ui::Fade(*group, 1, kTweenSeconds);
    }
    if (const engine::DisplayObject* to = finalPosition.get()) {
        tweens.Move(object(), to->position(), kTweenSeconds);
    }
    SetTakesTaps(true);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
    // Worked out only at opening, and a balance of exactly kPrice is enough.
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
    // Cleared before the tweens start, so a press on the buy button while the popup shrinks is
    // already refused.
    popupOpen = false;
    engine::tween::TweenManager& tweens = engine().tweens();
    tweens.Scale(object(), 0, kTweenSeconds);
    if (engine::ui::OpacityGroup* group = outOfBallsPopupCanvasGroup.get()) {
        ui::Fade(*group, 0, kTweenSeconds);
    }
    if (const engine::DisplayObject* back = openPosition.get()) {
        tweens.Move(object(), back->position(), kTweenSeconds);
    }
    SetTakesTaps(false);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

void OutOfBallsPopup::BuyBallsWithHard() {
    // The button is live only for a player who can pay; a press that still finds too little buys nothing.
    if (!popupOpen || playerData.HardCurrencyNumber() < kPrice) {
        return;
    }
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(RewardType::HardCurrency, -kPrice);
    }
    // Closes the popup and so clears popupOpen, which stops a second press from charging again.
    AddBalls();
    analytics::BuyBalls();
}

// Does not look at popupOpen, so the rewarded action still pays if the popup has closed in the
// meantime.
void OutOfBallsPopup::AddBalls() {
    playerData.SetOutOfBalls(false);
    const auto refill = static_cast<float>(gameData.BallsRefill());
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(RewardType::Balls, refill);
    }
    // Only the picture of the reward: the refill has been passed on above, so a missing place or
    // template costs the player nothing.
    if (engine::DisplayObject* at = finalPosition.get(); at != nullptr && !rewardPopup.empty()) {
        engine::DisplayObject& copy = screen().Spawn(rewardPopup, at);
        if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
            popup->Animation(true, refill, RewardType::Balls, true, kRewardScale, kRewardSeconds, false, {});
        }
    }
    OutOfBallsPopupClose();
}

} // namespace game::balls
