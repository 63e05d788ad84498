/*
 * Holds the game inactive behind the consent panel until the player accepts. Start shows or skips
 * the panel by the player's stored answer; GdprClose fades it out, and Accepted then records the
 * consent and lets the game go on.
 */
#include "game/settings/gdpr_popup.h"

#include "engine/core/engine.h"
#include "engine/platform/ad_mediation.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"
#include "game/tutorial/tuto_tumblo.h"
#include "game/ui/fade.h"

namespace game::settings {

void GDPRPopup::Start() {
    const bool given = playerData.Gdpr();
    if (engine::DisplayObject* popup = gdprPopup.get()) {
        popup->SetActive(!given);
    }
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(!given);
    }
    if (engine::ui::OpacityGroup* group = gdprPopupCanvasGroup.get()) {
        group->alpha = 1;
    }
}

void GDPRPopup::GdprClose() {
    if (accepting_) {
        return;
    }
    // A second tap during the fade would otherwise start another one and run Accepted twice.
    accepting_ = true;
    engine::tween::Sequence& fade = engine().tweens().NewSequence();
    if (engine::ui::OpacityGroup* group = gdprPopupCanvasGroup.get()) {
        // Its links and its button take no more taps; the fading panel still keeps taps off the board.
        group->interactable = false;
        fade.Append(ui::Fade(*group, 0, kFadeSeconds));
    } else {
        fade.AppendInterval(kFadeSeconds);
    }
    engine::Ref<GDPRPopup> self(this);
    fade.AppendCallback([self] {
        if (GDPRPopup* popup = self.get()) {
            popup->Accepted();
        }
    });
}

void GDPRPopup::Accepted() {
    if (engine::DisplayObject* popup = gdprPopup.get()) {
        popup->SetActive(false);
    }
    playerData.ChangeGdpr(true);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
    // The tutorial starts only for a player still at its beginning: step 0 or 1 calls TutoInit,
    // step 2 does not. The game is made active first.
    if (tutorial::TutoTumblo* tutorial = tutoTumblo.get(); tutorial != nullptr && playerData.TutoStep() <= 1) {
        tutorial->TutoInit();
    }
    ads.SetHasUserConsent(true);
}

} // namespace game::settings
