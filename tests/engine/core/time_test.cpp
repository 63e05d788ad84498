/*
 * Covers the engine's time keeping: fixed steps, the cap on long frames, the fake clock, tick
 * conversion and the seeded Random. The engine tests pass through a fixture whose clock starts at
 * a set date, so elapsed ticks can be compared with the frames that were run. The Clock and Random
 * tests need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Counts the fixed steps the frame loop runs.
struct StepCounter : ScreenSystem {
    explicit StepCounter(Screen&) {}
    void FixedStep(float) override { ++steps; }
    int steps = 0;
};

class TimeTest : public ::testing::Test {
protected:
    TimeTest() : engine(std::make_unique<FakeClock>(TicksFromCivil(2027, 1, 1))) {
        engine.RegisterScreen("A", [](Screen&) {});
        engine.LoadScreen("A");
    }
    Engine engine;
};

TEST_F(TimeTest, fixed_steps_follow_game_time_and_stop_at_time_scale_zero) {
    auto& counter = engine.screen()->System<StepCounter>();
    engine.RunFrames(60);
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(counter.steps, 50);
    engine.time().timeScale = 0;
    engine.RunFrames(60);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_EQ(engine.time().deltaTime, 0);
    // Only game time stops at scale zero; the unscaled and real deltas still carry the frame's
    // length.
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine.time().realtimeDelta, 1.0f / 60.0f);
}

TEST_F(TimeTest, a_long_frame_is_capped_at_the_maximum_step) {
    engine.Frame(5.0);
    // Game time moves by a third of a second at most, while the real delta keeps all 5 seconds.
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().realtimeDelta, 5.0f);
}

TEST_F(TimeTest, the_fake_clock_moves_with_the_frames) {
    const Ticks start = engine.clock().Now();
    engine.RunFrames(60);
    EXPECT_NEAR(static_cast<double>(engine.clock().Now() - start), static_cast<double>(kTicksPerSecond), 1000.0);
    engine.fakeClock()->Advance(3600);
    // One second from the frames plus the 3600 added by hand.
    EXPECT_NEAR(static_cast<double>(engine.clock().Now() - start), 3601.0 * kTicksPerSecond, 1000.0);
}

TEST_F(TimeTest, a_frame_of_negative_or_broken_length_moves_nothing_back) {
    const Ticks start = engine.clock().Now();
    // NaN fails every comparison, so a plain check for "less than zero" would let it through;
    // hence its own case.
    for (const double seconds : {-1.0, std::nan("")}) {
        SCOPED_TRACE(seconds);
        engine.Frame(seconds);
        EXPECT_EQ(engine.clock().Now(), start);
        EXPECT_EQ(engine.time().deltaTime, 0);
        EXPECT_EQ(engine.time().realtimeDelta, 0);
    }
}

TEST(Clock, ticks_count_from_the_first_of_january_of_year_one) {
    EXPECT_EQ(TicksFromCivil(1, 1, 1), 0);
    EXPECT_EQ(TicksFromCivil(2027, 1, 1), 639343584000000000);
    EXPECT_EQ(ParseTicks("2000-02-29T13:05:07"), 630874263070000000);
    EXPECT_EQ(FormatTicks(630874263070000000), "2000-02-29T13:05:07");
    // In turn: empty text, a month 13, no time of day, a character too many and no date at all.
    for (const char* bad : {"", "2027-13-01T00:00:00", "2027-01-01", "2027-01-01T00:00:00x", "abc"}) {
        EXPECT_FALSE(ParseTicks(bad).has_value()) << bad;
    }
}

TEST(Random, one_seed_gives_one_order_and_shuffle_keeps_every_element) {
    Random a(42);
    Random b(42);
    std::vector<int> first(75);
    for (int i = 0; i < 75; ++i) {
        first[static_cast<size_t>(i)] = i + 1;
    }
    std::vector<int> second = first;
    a.Shuffle(first);
    b.Shuffle(second);
    EXPECT_EQ(first, second);
    // Equal orders alone would not reveal a lost or doubled element; sorting has to give back
    // exactly 1 to 75.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 75; ++i) {
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    }
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(a.Key(), 0);
        const float value = a.Range(-1.0f, 1.0f);
        EXPECT_TRUE(value >= -1.0f && value <= 1.0f);
        // The upper bound is exclusive for ints: 1 to 3 yields 1 or 2.
        const int pick = a.RangeInt(1, 3);
        EXPECT_TRUE(pick == 1 || pick == 2);
    }
}

} // namespace
} // namespace engine
