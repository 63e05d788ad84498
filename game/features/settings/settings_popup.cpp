#include "game/settings/settings_popup.h"

#include "engine/core/engine.h"
#include "engine/platform/ad_mediation.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"
#include "game/parts/screen_names.h"

namespace game::settings {

void SettingsPopup::Start() {
    motion.Hide(object());
}

void SettingsPopup::SettingsPopupOpen() {
    open_ = true;
    DisarmReset();
    motion.OpenAndHold(object(), main);
}

void SettingsPopup::SettingsPopupClose() {
    open_ = false;
    DisarmReset();
    motion.CloseAndRelease(object(), main);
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
    // In the frame's tween pass, not inside the button's own click: the board goes at the end of the frame that
    // clears the player, so nothing of the old progress on it (its counters, its card, balls still falling) mixes
    // with the new one. The game then starts afresh from the start-up screen, as a new player's does.
    Data::PlayerData* player = &playerData;
    engine::platform::AdMediation* network = &ads;
    engine::Engine* game = &engine();
    engine().tweens().DelayedCall(0, [player, network, game] {
        player->ClearPlayerData();
        // The cleared player has not accepted the privacy terms: the ad network must not keep the consent either.
        network->SetHasUserConsent(false);
        game->LoadScreen(kInitScreen);
    });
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
