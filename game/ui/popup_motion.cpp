#include "game/ui/popup_motion.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/fade.h"

namespace game::ui {
namespace {

void SetTakesTaps(engine::ui::OpacityGroup* group, bool takesTaps) {
    if (group != nullptr) {
        group->interactable = takesTaps;
        group->blocksRaycasts = takesTaps;
    }
}

// Grows or shrinks the popup to `size`, fades it to the same opacity and moves it to `place`.
void Tween(engine::Component& controller, engine::ui::OpacityGroup* group, float size,
           const engine::DisplayObject* place) {
    engine::DisplayObject& popup = controller.object();
    engine::tween::TweenManager& tweens = controller.engine().tweens();
    tweens.Scale(popup, size, PopupMotion::kSeconds);
    if (group != nullptr) {
        Fade(*group, size, PopupMotion::kSeconds);
    }
    if (place != nullptr) {
        tweens.Move(popup, place->position(), PopupMotion::kSeconds);
    }
    SetTakesTaps(group, size > 0);
}

} // namespace

void PopupMotion::Hide(engine::Component& controller) const {
    controller.object().SetLocalScale({0, 0, 0});
    if (engine::ui::OpacityGroup* shown = group.get()) {
        shown->alpha = 0;
    }
    SetTakesTaps(group.get(), false);
}

void PopupMotion::Open(engine::Component& controller) const {
    if (const engine::DisplayObject* from = openPosition.get()) {
        controller.object().SetPosition(from->position());
    }
    Tween(controller, group.get(), 1, finalPosition.get());
}

void PopupMotion::Close(engine::Component& controller) const {
    Tween(controller, group.get(), 0, openPosition.get());
}

} // namespace game::ui
