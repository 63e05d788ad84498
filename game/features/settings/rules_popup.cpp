/*
 * Shows the rules over the game and tracks in open_ whether they are up, starting out hidden.
 */
#include "game/settings/rules_popup.h"

#include "engine/core/engine.h"
#include "game/hud/screen_main.h"
#include "game/settings/settings_popup.h"
#include "game/ui/popup_motion.h"

namespace game::settings {

void RulesPopup::Start() {
    motion().Hide(object());
}

void RulesPopup::Open(const engine::ObjectHandle& from) {
    open_ = true;
    motion(from).OpenAndHold(object(), main);
}

void RulesPopup::RulesPopupClose() {
    open_ = false;
    // Shrinks and fades where it stands: no place to go back to.
    motion().Close(object());
    // Rules opened over the settings must leave the game held for them; with no settings popup, or
    // a closed one, the game resumes here.
    const SettingsPopup* settings = settingsPopup.get();
    if (ScreenMain* screenMain = main.get(); screenMain != nullptr && (settings == nullptr || !settings->IsOpen())) {
        screenMain->GameInnactive(false);
    }
}

} // namespace game::settings
