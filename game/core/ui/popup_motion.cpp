/*
 * Shows and hides a popup by changing its scale, opacity and position together. Open and Close
 * both go through Move with a flag, which starts the tweens; the AndHold and AndRelease variants
 * also pass a held flag to the main screen. Hide puts the popup in the closed look at once, with
 * no tween.
 */
#include "game/ui/popup_motion.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "game/hud/screen_main.h"
#include "game/ui/fade.h"

namespace game::ui {
namespace {

void SetTakesTaps(engine::ui::OpacityGroup* group, bool takesTaps) {
    if (group != nullptr) {
        group->interactable = takesTaps;
        group->blocksRaycasts = takesTaps;
    }
}

void HoldScreen(const engine::Ref<ScreenMain>& main, bool held) {
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(held);
    }
}

} // namespace

void PopupMotion::Hide(engine::DisplayObject& popup) const {
    popup.SetLocalScale({0, 0, 0});
    engine::ui::OpacityGroup* opacity = group.get();
    if (opacity != nullptr) {
        opacity->alpha = 0;
    }
    SetTakesTaps(opacity, false);
}

void PopupMotion::Open(engine::DisplayObject& popup) const {
    Move(popup, true);
}

void PopupMotion::Close(engine::DisplayObject& popup) const {
    Move(popup, false);
}

void PopupMotion::OpenAndHold(engine::DisplayObject& popup, const engine::Ref<ScreenMain>& main) const {
    Open(popup);
    HoldScreen(main, true);
}

void PopupMotion::CloseAndRelease(engine::DisplayObject& popup, const engine::Ref<ScreenMain>& main) const {
    Close(popup);
    HoldScreen(main, false);
}

void PopupMotion::Move(engine::DisplayObject& popup, bool open) const {
    engine::tween::TweenManager& tweens = popup.screen().engine().tweens();
    const engine::DisplayObject* from = openPosition.get();
    // Only an opening popup is placed at openPosition first; a closing one slides from wherever it
    // stands.
    if (open && from != nullptr) {
        popup.SetPosition(from->position());
    }
    tweens.Scale(popup, open ? 1.0f : 0.0f, kSeconds);
    engine::ui::OpacityGroup* opacity = group.get();
    if (opacity != nullptr) {
        Fade(*opacity, open ? 1.0f : 0.0f, kSeconds);
    }
    // Opening heads for finalPosition and closing for openPosition. If that target is missing, the
    // slide is left out but scale and fade still run.
    if (const engine::DisplayObject* to = open ? finalPosition.get() : from) {
        tweens.Move(popup, to->position(), kSeconds);
    }
    // Set here, not when the tweens end, so a closing popup gives up taps while it is still
    // visible.
    SetTakesTaps(opacity, open);
}

} // namespace game::ui
