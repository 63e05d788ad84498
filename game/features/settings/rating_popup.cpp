/*
 * Opens and closes two popups through their motion, handing it main so the game is held while a
 * popup is up. A yes answer schedules the second popup.
 */
#include "game/settings/rating_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game::settings {
void RatingAndroidPopup::RatingAndroidPopupOpen() {
    motion.OpenAndHold(object(), main);
}

void RatingAndroidPopup::RatingAndroidPopupClose() {
    motion.CloseAndRelease(object(), main);
}

void RatingPopup::RatingPopupOpen() {
    motion.OpenAndHold(object(), main);
}

void RatingPopup::RatingPopupClose() {
    motion.CloseAndRelease(object(), main);
}

void RatingPopup::YesButton() {
    const engine::Ref<RatingAndroidPopup> store = ratingAndroidPopup;
    // The Ref is looked up when the delay ends, so a popup destroyed meanwhile is not opened.
    engine().tweens().DelayedCall(kStorePopupDelay, [store] {
        if (RatingAndroidPopup* popup = store.get()) {
            popup->RatingAndroidPopupOpen();
        }
    });
}

} // namespace game::settings
