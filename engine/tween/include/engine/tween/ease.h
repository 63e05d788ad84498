#pragma once

namespace engine::tween {

/// The easing curves the game uses. Every curve maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    OutQuad, ///< The default of every tween.
    InOutQuad,
    OutCubic,
    InOutSine,
    OutBack,    ///< Overshoots by about 10% with the default overshoot.
    OutElastic, ///< Springs with a period of 0.3 of the duration; the default amplitude overshoots to 1.8673.
};

/// Overshoot of OutBack and amplitude of OutElastic unless a tween sets its own.
constexpr float kDefaultOvershoot = 1.70158f;

/// The eased value of normalised time u in [0, 1], computed in float like the curves the animations were tuned with.
float Evaluate(Ease ease, float u, float overshootOrAmplitude = kDefaultOvershoot);

} // namespace engine::tween
