/*
 * Checks when delayed calls fire, in real time by default and in game time when the last argument
 * is false. Notes carry the time they were made, so the tests compare moments as well as order.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using DelayedCall = TweenTest;

TEST_F(DelayedCall, real_time_calls_run_at_time_scale_0_and_scaled_ones_wait) {
    engine_.time().timeScale = 0;
    tweens().DelayedCall(0.5f, Note("real"));
    tweens().DelayedCall(0.5f, Note("scaled"), false);
    Run(1);
    EXPECT_EQ(notes_, (std::vector<std::pair<std::string, double>>{{"real", 0.5}}));
    engine_.time().timeScale = 1;
    Run(1);
    // The second spent at scale 0 did not count, so the half second begins at 1 and ends at 1.5.
    EXPECT_EQ(notes_.back(), (std::pair<std::string, double>{"scaled", 1.5}));
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(DelayedCall, a_zero_delay_fires_on_the_first_pass) {
    tweens().DelayedCall(0, Note("now"));
    Frames(1);
    EXPECT_EQ(notes_, (std::vector<std::pair<std::string, double>>{{"now", kFrame}}));
}

TEST_F(DelayedCall, kill_all_stops_it_without_running_the_action) {
    // Completing must not run the action either, so both ways of killing are tried.
    for (bool complete : {false, true}) {
        tweens().DelayedCall(0.5f, Note("action"));
        Run(0.25);
        tweens().KillAll(complete);
        Run(1);
        EXPECT_TRUE(notes_.empty()) << complete;
    }
}

TEST_F(DelayedCall, a_long_frame_counts_in_full_in_real_time) {
    tweens().DelayedCall(1, Note("real"));
    tweens().DelayedCall(1, Note("scaled"), false);
    // The real-time call sees the full two seconds; the game-time one gets a third of its second
    // and keeps waiting.
    engine_.RunFrames(1, 2.0); // game time is capped at a third of a second
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"real"});
}

TEST_F(DelayedCall, background_time_does_not_count) {
    tweens().DelayedCall(0.5f, Note("action"));
    Run(0.25);
    engine_.NotifyPause(true);
    Run(5);
    EXPECT_TRUE(notes_.empty());
    engine_.NotifyPause(false);
    const double resumed = now();
    Run(1);
    ASSERT_EQ(notes_.size(), 1u);
    // A quarter second had passed before the pause, so a quarter remains after it; two frames of
    // tolerance cover the rounding to whole frames.
    EXPECT_NEAR(notes_[0].second - resumed, 0.25, 2 * kFrame);
}

} // namespace
} // namespace engine::tween
