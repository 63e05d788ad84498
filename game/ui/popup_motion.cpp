/*
 * Scales, fades and moves popups between closed and open. HidePopup sets the closed state at once,
 * MovePopup starts tweens towards either state, and PopupMotion::Move calls it for the
 * controller's own object.
 */
#include "game/ui/popup_motion.h"

#include "engine/core/engine.h"
#include "game/ui/fade.h"

namespace game::ui {
namespace {

void SetTakesTaps(engine::ui::OpacityGroup* group, bool takesTaps) {
    if (group != nullptr) {
        group->interactable = takesTaps;
        group->blocksRaycasts = takesTaps;
    }
}

} // namespace

void HidePopup(engine::DisplayObject& popup, engine::ui::OpacityGroup* group) {
    popup.SetLocalScale({0, 0, 0});
    if (group != nullptr) {
        group->alpha = 0;
    }
    SetTakesTaps(group, false);
}

void MovePopup(engine::tween::TweenManager& tweens, engine::DisplayObject& popup, engine::ui::OpacityGroup* group,
               const PopupPlaces& places, bool open) {
    const engine::DisplayObject* from = places.openPosition.get();
    // Opening starts from the side wherever the popup stood, even halfway through a close.
    if (open && from != nullptr) {
        popup.SetPosition(from->position());
    }
    tweens.Scale(popup, open ? 1.0f : 0.0f, kPopupSeconds);
    if (group != nullptr) {
        Fade(*group, open ? 1.0f : 0.0f, kPopupSeconds);
    }
    // A missing place skips only the move; the popup still scales and fades.
    if (const engine::DisplayObject* to = open ? places.finalPosition.get() : from) {
        tweens.Move(popup, to->position(), kPopupSeconds);
    }
    // Takes effect now, not when the tweens end, so a closing popup stops taking taps while it can
    // still be seen.
    SetTakesTaps(group, open);
}

void PopupMotion::Move(engine::Component& controller, bool open) const {
    MovePopup(controller.engine().tweens(), controller.object(), group.get(), {openPosition, finalPosition}, open);
}

} // namespace game::ui
