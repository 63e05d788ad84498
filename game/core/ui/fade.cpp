#include "game/ui/fade.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game::ui {

// The component lives as long as its object, and a tween stops once its owner object is gone: the captured
// component is never touched after it went.

engine::tween::ValueTween<float>& Fade(engine::ui::OpacityGroup& group, float alpha, float duration) {
    engine::ui::OpacityGroup* target = &group;
    return group.engine().tweens().To(
        group.object().handle(), [target] { return target->alpha; }, [target](float value) { target->alpha = value; },
        alpha, duration);
}

engine::tween::ValueTween<float>& Fade(engine::ui::Graphic& graphic, float alpha, float duration) {
    engine::ui::Graphic* target = &graphic;
    return graphic.engine().tweens().FadeAlpha(
        graphic.object().handle(), [target] { return target->color; },
        [target](engine::Color color) { target->color = color; }, alpha, duration);
}

} // namespace game::ui
