/*
 * Opens and closes the two rating popups, pairing each motion with a hold or release of the game
 * through GameInnactive. A yes on the first leads to the second by a delayed call.
 */
#include "game/settings/rating_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"

namespace game::settings {
namespace {

void HoldScreen(const engine::Ref<ScreenMain>& main, bool held) {
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(held);
    }
}

} // namespace

void RatingAndroidPopup::RatingAndroidPopupOpen() {
    motion.Open(*this);
    HoldScreen(main, true);
}

void RatingAndroidPopup::RatingAndroidPopupClose() {
    motion.Close(*this);
    HoldScreen(main, false);
}

void RatingPopup::RatingPopupOpen() {
    motion.Open(*this);
    HoldScreen(main, true);
}

void RatingPopup::RatingPopupClose() {
    motion.Close(*this);
    HoldScreen(main, false);
}

void RatingPopup::YesButton() {
    // The call captures a Ref of its own and not this popup, so it does nothing if the store popup
    // has gone by then.
    const engine::Ref<RatingAndroidPopup> store = ratingAndroidPopup;
    engine().tweens().DelayedCall(kStorePopupDelay, [store] {
        if (RatingAndroidPopup* popup = store.get()) {
            popup->RatingAndroidPopupOpen();
        }
    });
}

} // namespace game::settings
