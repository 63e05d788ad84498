/*
 * Checks the punch and shake tweens at two levels. The VibrationPath tests call PunchPath and
 * ShakePath directly and compare leg counts, offsets and durations with closed formulas, so they
 * need no engine. The Vibration tests run real tweens on display objects and look at where the
 * object is while the tween runs and after it ends. In both, a path is a list of legs, each with
 * an offset from the start and a duration, and its last leg brings the object home.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using Vibration = TweenTest;

// With vibrato 0 the punch has two legs, out and back, lasting 1/6 s and 1/3 s, which is 8 and 16
// frames of 1/48 s. Each leg is eased by itself with out-quad. At frame 2 the first leg is a
// quarter done, so 1 − 0.75² = 0.4375 is added to the scale of 1. At frame 12 the second leg is a
// quarter done, so the same 0.4375 is taken off the peak of 2, giving 1.5625.
TEST_F(Vibration, punch_of_the_draw_ball_follows_its_table) {
    DisplayObject& ball = Object("DrawBall");
    tweens().PunchScale(ball, {1, 1, 1}, 0.5f, 0, 1).SetEase(Ease::Linear); // the ease is forced to out-quad
    // At k/48 s.
    const std::pair<int, float> samples[] = {{2, 1.4375f}, {4, 1.75f},    {8, 2.0f}, {12, 1.5625f},
                                             {16, 1.25f},  {20, 1.0625f}, {24, 1.0f}};
    int frames = 0;
    for (const auto& [frame, expected] : samples) {
        // The sample times are absolute, so only the frames since the last sample are run.
        engine_.RunFrames(frame - frames, 1.0 / 48);
        frames = frame;
        EXPECT_NEAR(ball.localScale().x, expected, 1e-4f) << frame << "/48 s";
        EXPECT_EQ(ball.localScale().x, ball.localScale().y);
    }
    EXPECT_EQ(ball.localScale(), Vec3::One());
}

struct PunchCase {
    int vibrato;
    float elasticity;
    std::vector<float> shares; // of the direction, leg by leg
};

// The leg count is vibrato times duration, but at least 2: 10 × 0.5 gives 5 legs, and 0 gives 2.
// The size shrinks by 1/5 of the direction per leg and the sign alternates. Elasticity scales only
// the backward legs, so 0.5 turns −0.8 into −0.4 and leaves 0.6 alone.
TEST(VibrationPath, punch_legs_grow_and_shrink_back_home) {
    const PunchCase cases[] = {
        {0, 1, {1, 0}},
        {10, 1, {1, -0.8f, 0.6f, -0.4f, 0}},
        {10, 0.5f, {1, -0.4f, 0.6f, -0.2f, 0}},
        {10, 3, {1, -0.8f, 0.6f, -0.4f, 0}}, // elasticity is clamped to 1
    };
    for (const PunchCase& c : cases) {
        const auto path = VibrationTween::PunchPath({1, 1, 1}, 0.5f, c.vibrato, c.elasticity);
        ASSERT_EQ(path.size(), c.shares.size());
        const float n = static_cast<float>(path.size());
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_NEAR(path[i].offset.x, c.shares[i], 1e-6f) << c.vibrato << " leg " << i;
            EXPECT_EQ(path[i].offset.x, path[i].offset.z);
            // Durations grow as 1 : 2 : … : n and add up to the whole 0.5 s. With 5 legs the first
            // lasts 1/30 s and the last 5/30 s.
            EXPECT_NEAR(path[i].duration, 2 * 0.5f * (static_cast<float>(i) + 1) / (n * (n + 1)), 1e-7f);
        }
    }
}

TEST(VibrationPath, extreme_vibrato_or_duration_gives_a_bounded_path) {
    Random random(1);
    // The largest int times 10 overflows an int, 1e30 gives a count no int can hold, and NaN fails
    // every ordered comparison, so each case strains the leg count in its own way.
    const std::pair<int, float> cases[] = {{std::numeric_limits<int>::max(), 10}, {10, 1e30f}, {10, std::nanf("")}};
    for (const auto& [vibrato, duration] : cases) {
        SCOPED_TRACE(testing::Message() << vibrato << " over " << duration << " s");
        const auto punch = VibrationTween::PunchPath({1, 0, 0}, duration, vibrato, 1);
        EXPECT_GE(punch.size(), 2u);
        EXPECT_LE(punch.size(), 1000u);
        VibrationTween::ShakeSettings settings;
        settings.vibrato = vibrato;
        const auto shake = VibrationTween::ShakePath(duration, settings, random);
        EXPECT_GE(shake.size(), 2u);
        EXPECT_LE(shake.size(), 1000u);
    }
}

TEST(VibrationPath, chest_shake_has_fifty_legs_growing_longer_and_weaker) {
    Random random(11);
    const VibrationTween::ShakeSettings settings{5, 50, 90, true, VibrationTween::Axes::AllThree};
    const auto path = VibrationTween::ShakePath(1, settings, random);
    ASSERT_EQ(path.size(), 50u);
    float total = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        total += path[i].duration;
        // 1275 is 1 + 2 + … + 50, so the 50 legs together fill the one second.
        EXPECT_NEAR(path[i].duration, static_cast<float>(i + 1) / 1275, 1e-7f);
        // The strength of 5 falls by 5/50 = 0.1 per leg, down to 0.2 on the last leg but one. The
        // final leg is set to zero rather than following that line.
        const float expected = i + 1 < path.size() ? 5 - 0.1f * static_cast<float>(i) : 0;
        EXPECT_NEAR(path[i].offset.Length(), expected, 1e-4f) << "leg " << i;
    }
    EXPECT_NEAR(total, 1, 1e-5f);
    EXPECT_EQ(path.back().offset, (Vec3{0, 0, 0}));
}

// Without fading, the 20 legs share the second equally and keep full strength. Each heads opposite
// to the one before, give or take the randomness of 30 degrees, which is the range 150 to 210. The
// last leg is left out because its zero offset has no direction.
TEST(VibrationPath, each_flat_shake_leg_heads_roughly_back) {
    Random random(5);
    const VibrationTween::ShakeSettings settings{1, 20, 30, false, VibrationTween::Axes::Flat};
    const auto path = VibrationTween::ShakePath(1, settings, random);
    ASSERT_EQ(path.size(), 20u);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_NEAR(path[i].duration, 0.05f, 1e-7f);
        EXPECT_NEAR(path[i].offset.Length(), 1, 1e-5f);
        EXPECT_EQ(path[i].offset.z, 0);
        const float turn =
            std::atan2(path[i].offset.y, path[i].offset.x) - std::atan2(path[i - 1].offset.y, path[i - 1].offset.x);
        // The difference of two atan2 results can be negative, and fmod keeps the sign, so two
        // full turns are added before reducing to 0 to 360.
        const float degrees = std::fmod(turn / kDegToRad + 720, 360);
        EXPECT_GE(degrees, 150 - 1e-3f) << "leg " << i;
        EXPECT_LE(degrees, 210 + 1e-3f) << "leg " << i;
    }
}

TEST_F(Vibration, shake_follows_its_path_and_comes_back_to_the_start) {
    DisplayObject& chest = Object("Chest");
    chest.SetPosition({10, 20, 0});
    // The engine's generator and the local one start from the same seed, so the path built here
    // has the same random legs as the tween's. This holds only while the tween draws its numbers
    // in the same order as ShakePath.
    engine_.random().Seed(42);
    TweenHandle shake = tweens().ShakePosition(chest, 1, 5, 50, 90, false, true).handle();
    Random same(42);
    const auto path = VibrationTween::ShakePath(1, {5, 50, 90, true, VibrationTween::Axes::AllThree}, same);
    Frames(1); // start-up reads the start
    float legEnd = 0;
    // Every seventh leg is sampled at its end, where the easing is complete and the object stands
    // exactly at start plus offset. The last sample, leg 42, ends at 946/1275 s, so the run below
    // still has the homecoming to do.
    for (size_t i = 0; i + 1 < path.size(); i += 7) {
        legEnd = 0;
        for (size_t j = 0; j <= i; ++j) {
            legEnd += path[j].duration;
        }
        shake.GoTo(legEnd);
        const Vec3 at = chest.position();
        const Vec3 expected = Vec3{10, 20, 0} + path[i].offset;
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << "leg " << i;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << "leg " << i;
        EXPECT_NEAR(at.z, expected.z, 1e-3f) << "leg " << i;
    }
    shake.Play();
    Run(1);
    EXPECT_EQ(chest.position(), (Vec3{10, 20, 0}));
}

// The final values are compared exactly, so a tween must land on its start value, not merely close
// to it. The mid-run check at 0.25 s shows that the shake did move something; by 0.75 s all the
// tweens of 0.5 s are over.
TEST_F(Vibration, every_shake_ends_where_it_started) {
    DisplayObject& object = Object();
    object.SetPosition({1.5f, -2, 0});
    object.SetLocalScale({2, 2, 2});
    object.SetLocalRotation(30);
    tweens().ShakePosition(object, 0.5f, 3);
    tweens().ShakeScale(object, 0.5f, 0.5f, 20, 45, false);
    tweens().ShakeRotation(object, 0.5f);
    DisplayObject& punched = Object("Punched");
    punched.SetLocalRotation(-40);
    tweens().PunchRotation(punched, 15, 0.5f);
    Run(0.25);
    EXPECT_NE(object.localScale(), (Vec3{2, 2, 2}));
    Run(0.5);
    EXPECT_EQ(object.position(), (Vec3{1.5f, -2, 0}));
    EXPECT_EQ(object.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(object.localRotation(), 30);
    EXPECT_EQ(punched.localRotation(), -40);
}

TEST_F(Vibration, snapping_writes_whole_numbers) {
    DisplayObject& chest = Object("Chest");
    chest.SetPosition({0.5f, 2.5f, 0});
    tweens().ShakePosition(chest, 1, 5, 50, 90, true);
    for (int i = 0; i < 64; ++i) {
        Frames(1);
        const Vec3 at = chest.position();
        ASSERT_EQ(at.x, std::round(at.x)) << i;
        ASSERT_EQ(at.y, std::round(at.y)) << i;
    }
    // The resting place is rounded too, so a chest that starts on halves does not return to (0.5,
    // 2.5). Rounding halves away from zero would give (1, 3) instead.
    EXPECT_EQ(chest.position(), (Vec3{0, 2, 0})); // halves round to even
}

} // namespace
} // namespace engine::tween
