/*
 * Makes each gathered ad button pressable or not and sets its label to match, skipping a button or
 * label that is gone.
 */
#include "game/services/rewarded_ad_init.h"

namespace game {

void RewardedAdInit::ShowReady(bool ready) {
    for (const adButton& entry : adButtons) {
        if (auto* button = entry.button.get()) {
            button->interactable = ready;
        }
        if (auto* text = entry.text.get()) {
            text->text = ready ? kReadyText : kNotReadyText;
        }
    }
}

} // namespace game
