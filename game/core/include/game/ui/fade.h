#pragma once

#include "engine/tween/value_tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"

// Interface fades are tweens of interface values; they live above both modules, which know nothing of each other.
namespace game::ui {

/// Tweens an opacity group's alpha to `alpha` (a plain float tween from the alpha at its start, not clamped).
engine::tween::ValueTween<float>& Fade(engine::ui::OpacityGroup& group, float alpha, float duration);

/// Tweens the alpha of an image, sprite or label to `alpha`. Each pass reads the current colour and writes only its
/// alpha, so colour changes made elsewhere during the fade survive.
engine::tween::ValueTween<float>& Fade(engine::ui::Graphic& graphic, float alpha, float duration);

} // namespace game::ui
