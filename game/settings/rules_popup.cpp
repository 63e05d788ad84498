/*
 * Shows and hides the rules popup, holding the game while it is open. It can lie over the settings
 * popup, so closing it does not by itself let the game go on.
 */
#include "game/settings/rules_popup.h"

#include "engine/core/engine.h"
#include "game/hud/screen_main.h"
#include "game/settings/settings_popup.h"
#include "game/ui/popup_motion.h"

namespace game::settings {

void RulesPopup::Start() {
    ui::HidePopup(object(), rulesPopupCanvasGroup.get());
}

void RulesPopup::Open(const engine::ObjectHandle& from) {
    open_ = true;
    ui::MovePopup(engine().tweens(), object(), rulesPopupCanvasGroup.get(), {from, finalPosition}, true);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
}

void RulesPopup::RulesPopupClose() {
    open_ = false;
    // Shrinks and fades where it stands: no place to go back to.
    ui::MovePopup(engine().tweens(), object(), rulesPopupCanvasGroup.get(), {}, false);
    const SettingsPopup* settings = settingsPopup.get();
    // Settings that are still open keep the game held, and their own close releases it; no
    // settings popup counts as closed.
    if (ScreenMain* screenMain = main.get(); screenMain != nullptr && (settings == nullptr || !settings->IsOpen())) {
        screenMain->GameInnactive(false);
    }
}

} // namespace game::settings
