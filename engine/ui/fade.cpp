#include "engine/ui/fade.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace engine::ui {

// The component lives as long as its object, and a tween stops once its owner object is gone: the captured
// component is never touched after it went.

tween::ValueTween<float>& Fade(OpacityGroup& group, float alpha, float duration) {
    OpacityGroup* target = &group;
    return group.engine().tweens().To(
        group.object().handle(), [target] { return target->alpha; }, [target](float value) { target->alpha = value; },
        alpha, duration);
}

tween::ValueTween<float>& Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* target = &graphic;
    return graphic.engine().tweens().FadeAlpha(
        graphic.object().handle(), [target] { return target->color; }, [target](Color color) { target->color = color; },
        alpha, duration);
}

} // namespace engine::ui
