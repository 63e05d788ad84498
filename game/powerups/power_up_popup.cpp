/*
 * Shows and hides the offer popup by tweening its scale, opacity and position, and keeps its video
 * button in step with the ad state while it is open. Opening hands the rewarded action to the game
 * data, and Update closes the popup once that action is empty, so clearing it elsewhere is enough
 * to end the offer.
 */
#include "game/powerups/power_up_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"
#include "game/powerups/power_ups.h"
#include "game/ui/fade.h"

namespace game::powerups {

void PowerUpPopup::Start() {
    object().SetLocalScale({0, 0, 0});
    if (engine::ui::OpacityGroup* group = powerupPopupCanvasGroup.get()) {
        group->alpha = 0;
    }
    SetTakesTaps(popupOpen);
}

void PowerUpPopup::Update() {
    // A closed popup neither polls the ads nor reports their readiness to the game data.
    if (!popupOpen) {
        return;
    }
    CheckAdStatus();
    // Without `offered_`, a popup opened with no action set would close again on its next update.
    if (offered_ && !gameData.RewardedAction()) {
        PowerUpPopupClose();
    }
}

void PowerUpPopup::SetTakesTaps(bool takesTaps) {
    if (engine::ui::OpacityGroup* group = powerupPopupCanvasGroup.get()) {
        group->interactable = takesTaps;
        group->blocksRaycasts = takesTaps;
    }
}

void PowerUpPopup::PowerUpPopupOpen() {
    popupOpen = true;
    engine::tween::TweenManager& tweens = engine().tweens();
    if (const engine::DisplayObject* from = openPosition.get()) {
        object().SetPosition(from->position());
    }
    tweens.Scale(object(), 1, kTweenSeconds);
    if (engine::ui::OpacityGroup* group = powerupPopupCanvasGroup.get()) {
        ui::Fade(*group, 1, kTweenSeconds);
    }
    if (const engine::DisplayObject* to = finalPosition.get()) {
        tweens.Move(object(), to->position(), kTweenSeconds);
    }
    SetTakesTaps(true);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
    // Read on each opening, so the action passed on is the one PowerUps holds at that moment;
    // without a PowerUps an empty one is passed.
    const PowerUps* offer = powerUps.get();
    gameData.SetRewaredAction(offer != nullptr ? offer->rewardedAction : std::function<void()>{}, kRewardedType);
    offered_ = static_cast<bool>(gameData.RewardedAction());
}

void PowerUpPopup::PowerUpPopupClose() {
    popupOpen = false;
    offered_ = false;
    engine::tween::TweenManager& tweens = engine().tweens();
    tweens.Scale(object(), 0, kTweenSeconds);
    if (engine::ui::OpacityGroup* group = powerupPopupCanvasGroup.get()) {
        ui::Fade(*group, 0, kTweenSeconds);
    }
    if (const engine::DisplayObject* back = openPosition.get()) {
        tweens.Move(object(), back->position(), kTweenSeconds);
    }
    // Turned off at once, not when the tweens end, so the popup takes no taps while it shrinks.
    SetTakesTaps(false);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

void PowerUpPopup::CheckAdStatus() {
    const bool ready = ads.IsRewardedAdReady(rewardedAdUnitId);
    if (engine::ui::Button* button = videoButton.get()) {
        button->interactable = ready;
    }
    if (engine::ui::Label* caption = videoButtonText.get()) {
        caption->text = ready ? "GET" : "Not Ready";
    }
    gameData.ChangeAdReady(ready);
}

} // namespace game::powerups
