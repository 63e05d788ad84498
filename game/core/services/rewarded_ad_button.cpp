/*
 * Joins a rewarded ad to a button: a click asks the base controller to show the ad, and the base
 * reports readiness back through ShowReady, which switches the button and its caption.
 */
#include "game/services/rewarded_ad_button.h"

namespace game {

void RewardedAdButton::Start() {
    myButton = object().GetComponent<engine::ui::Button>();
    if (!myButtonText) {
        myButtonText = object().GetComponentInChildren<engine::ui::Label>(true);
    }
    if (auto* button = myButton.get()) {
        engine::Ref<RewardedAdButton> self(this);
        button->onClick.AddListener([self] {
            if (RewardedAdButton* controller = self.get()) {
                controller->ShowAd();
            }
        });
    }
    // At start the caption says "Not Ready" even without a button to switch off.
    if (auto* text = myButtonText.get()) {
        text->text = kNotReadyText;
    }
    // Comes last because the base reports "not ready" at once through ShowReady, which needs the
    // button and caption found above.
    RewardedAdController::Start();
}

void RewardedAdButton::ShowReady(bool ready) {
    auto* button = myButton.get();
    if (button == nullptr) {
        return;
    }
    button->interactable = ready;
    if (auto* text = myButtonText.get()) {
        text->text = ready ? kReadyText : kNotReadyText;
    }
}

} // namespace game
