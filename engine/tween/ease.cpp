/*
 * Turns normalised time into eased progress with closed formulas that keep no state. A switch
 * picks the curve; the elastic one has a helper because its ends and amplitude need care. Only
 * OutBack and OutElastic read the third argument.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine::tween {
namespace {

constexpr float kTwoPi = 2.0f * kPi;
// The elastic period as a fraction of the duration, so the curve's shape does not depend on the duration.
constexpr float kElasticPeriod = 0.3f;

float OutElastic(float u, float amplitude) {
    if (u <= 0) {
        return 0;
    }
    // With amplitude 1 the decaying term is still about 0.0005 at u = 1, so the end is returned
    // exactly.
    if (u >= 1) {
        return 1;
    }
    float phase;
    // asin needs an argument of at most 1, hence this floor; at amplitude 1 both branches give a
    // phase of 0.075.
    if (amplitude < 1) {
        amplitude = 1;
        phase = kElasticPeriod / 4;
    } else {
        phase = kElasticPeriod / kTwoPi * std::asin(1 / amplitude);
    }
    return amplitude * std::pow(2.0f, -10 * u) * std::sin((u - phase) * kTwoPi / kElasticPeriod) + 1;
}

} // namespace

float Evaluate(Ease ease, float u, float overshootOrAmplitude) {
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::OutQuad:
        return -u * (u - 2);
    case Ease::InOutQuad:
        return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    case Ease::OutCubic: {
        const float v = u - 1;
        return v * v * v + 1;
    }
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * u) - 1);
    case Ease::OutBack: {
        const float v = u - 1;
        const float s = overshootOrAmplitude;
        return v * v * ((s + 1) * v + s) + 1;
    }
    case Ease::OutElastic:
        return OutElastic(u, overshootOrAmplitude);
    }
    return u;
}

} // namespace engine::tween
