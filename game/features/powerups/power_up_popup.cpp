/*
 * Opens and closes the power-up popup and keeps its video button in step with the ads. Opening
 * hands the action prepared by PowerUps to gameData; once gameData no longer holds it, Update
 * closes the popup.
 */
#include "game/powerups/power_up_popup.h"

#include "engine/core/engine.h"
#include "game/data/game_data.h"
#include "game/hud/screen_main.h"
#include "game/powerups/power_ups.h"
#include "game/ui/popup_motion.h"

namespace game::powerups {

void PowerUpPopup::Start() {
    motion().Hide(object());
}

void PowerUpPopup::Update() {
    if (!popupOpen) {
        return;
    }
    CheckAdStatus();
    if (offered_ && !gameData.RewardedAction()) {
        PowerUpPopupClose();
    }
}

void PowerUpPopup::PowerUpPopupOpen() {
    popupOpen = true;
    motion().OpenAndHold(object(), main);
    const PowerUps* offer = powerUps.get();
    gameData.SetRewaredAction(offer != nullptr ? offer->rewardedAction : std::function<void()>{}, kRewardedType);
    // Stays false when there was no action to hand over; otherwise Update would take the empty
    // action for a used one and close the popup at once.
    offered_ = static_cast<bool>(gameData.RewardedAction());
}

void PowerUpPopup::PowerUpPopupClose() {
    popupOpen = false;
    offered_ = false;
    motion().CloseAndRelease(object(), main);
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
