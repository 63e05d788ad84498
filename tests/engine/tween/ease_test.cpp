/*
 * Checks the easing curves as plain functions of progress, with no engine or tween running. A
 * table pins chosen points of each curve, a second test pins both ends, and a scan finds how far
 * the overshooting curves go past 1. The tests share no state, so their order does not matter.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::tween {
namespace {

struct EaseSample {
    Ease ease;
    float u;
    float expected;
};

// The sample table the animations were tuned against.
const EaseSample kSamples[] = {
    {Ease::OutQuad, 0.1f, 0.19f},        {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.9f, 0.99f},        {Ease::InOutQuad, 0.1f, 0.02f},       {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.6f, 0.68f},      {Ease::InOutQuad, 0.9f, 0.98f},       {Ease::OutCubic, 0.1f, 0.271f},
    {Ease::OutCubic, 0.25f, 0.578125f},  {Ease::OutCubic, 0.75f, 0.984375f},   {Ease::InOutSine, 0.1f, 0.024472f},
    {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutSine, 0.6f, 0.654508f},   {Ease::InOutSine, 0.9f, 0.975528f},
    {Ease::OutBack, 0.1f, 0.408828f},    {Ease::OutBack, 0.2f, 0.705802f},     {Ease::OutBack, 0.5f, 1.087697f},
    {Ease::OutBack, 0.6f, 1.099352f},    {Ease::OutBack, 0.9f, 1.014314f},     {Ease::OutElastic, 0.1f, 1.846140f},
    {Ease::OutElastic, 0.2f, 0.826930f}, {Ease::OutElastic, 0.25f, 0.700844f}, {Ease::OutElastic, 0.5f, 0.978366f},
    {Ease::OutElastic, 0.6f, 0.984375f}, {Ease::OutElastic, 0.75f, 1.005524f}, {Ease::OutElastic, 0.9f, 0.998047f},
    {Ease::Linear, 0.3f, 0.3f},
};

TEST(Ease, matches_the_sample_table) {
    for (const EaseSample& sample : kSamples) {
        // OutQuad at 0.25, for example, gives 1 - 0.75 * 0.75 = 0.4375. Table entries rounded to
        // six decimals can be 5e-7 off, and the tolerance leaves room for that and for float
        // error.
        EXPECT_NEAR(Evaluate(sample.ease, sample.u), sample.expected, 2e-6f)
            << "ease " << static_cast<int>(sample.ease) << " at " << sample.u;
    }
}

// The curves are listed by hand, so a new one is not covered until it is added here.
TEST(Ease, every_curve_starts_at_0_and_ends_at_1) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBack,
                      Ease::OutElastic}) {
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f) << static_cast<int>(ease);
    }
}

// Samples u from 0 to 1 in steps of 0.0001, both ends included, and keeps the largest value. The
// result can fall just short of the true peak, hence the tolerance in the callers.
float PeakOf(Ease ease, float amplitude) {
    float peak = 0;
    for (int i = 0; i <= 10000; ++i) {
        peak = std::max(peak, Evaluate(ease, static_cast<float>(i) / 10000.0f, amplitude));
    }
    return peak;
}

TEST(Ease, overshooting_curves_peak_where_tuned) {
    // The default elastic amplitude is the overshoot value, not 1: the spring goes far past the end.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.0897f), 1.8673f, 2e-4f);
    EXPECT_NEAR(PeakOf(Ease::OutElastic, kDefaultOvershoot), 1.8673f, 2e-4f);
    // A smaller amplitude lowers the peak, which shows that the argument reaches the curve.
    EXPECT_NEAR(PeakOf(Ease::OutElastic, 1.0f), 1.3731f, 2e-4f);
    EXPECT_NEAR(PeakOf(Ease::OutBack, kDefaultOvershoot), 1.1f, 1e-4f);
}

} // namespace
} // namespace engine::tween
