#include "game/settings/settings_popup.h"

#include "engine/core/engine.h"
#include "engine/platform/ad_mediation.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"

namespace game::settings {

void SettingsPopup::Start() {
    motion.Hide(*this);
}

void SettingsPopup::SettingsPopupOpen() {
    open_ = true;
    DisarmReset();
    motion.Open(*this);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
}

void SettingsPopup::SettingsPopupClose() {
    open_ = false;
    DisarmReset();
    motion.Close(*this);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

void SettingsPopup::Reset() {
    if (!resetArmed_) {
        // One tap by mistake must not wipe everything the player has: ask for a second one.
        resetArmed_ = true;
        const uint32_t arming = ++resetArming_;
        ShowResetCaption(kResetConfirmCaption);
        engine::Ref<SettingsPopup> self(this);
        engine().tweens().DelayedCall(kResetConfirmSeconds, [self, arming] {
            if (SettingsPopup* popup = self.get(); popup != nullptr && popup->resetArming_ == arming) {
                popup->DisarmReset();
            }
        });
        return;
    }
    resetArmed_ = false;
    ++resetArming_;
    playerData.ClearPlayerData();
    // The cleared player has not accepted the privacy terms: the ad network must not keep the consent either.
    ads.SetHasUserConsent(false);
    ShowResetCaption(kResetDoneCaption);
}

void SettingsPopup::DisarmReset() {
    if (resetArmed_) {
        resetArmed_ = false;
        ++resetArming_;
    }
    ShowResetCaption(kResetCaption);
}

void SettingsPopup::ShowResetCaption(const char* caption) {
    if (engine::ui::Label* label = resetText.get()) {
        label->text = caption;
    }
}

} // namespace game::settings
