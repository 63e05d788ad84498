#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/timeline.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

class TimelineTest : public TweenTest {
protected:
    /// A fade of `value` to 0 over `seconds`.
    Tween& FadeOut(float& value, float seconds) {
        float* target = &value;
        return tweens().To(
            Object().handle(), [target] { return *target; }, [target](float v) { *target = v; }, 0, seconds);
    }

    using Notes = std::vector<std::pair<std::string, double>>;
};

TEST_F(TimelineTest, steps_follow_one_another_and_the_show_lasts_their_sum) {
    float closed = 1;
    Timeline show(tweens());
    show.Step(1).With(FadeOut(closed, 1));
    show.Step(2).Cue(Note("gems"));
    show.Step(0.5f).Cue(Note("fruit"));
    show.Finally(Note("end"));
    EXPECT_FLOAT_EQ(show.duration(), 3.5f);
    Run(4);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(notes_, (Notes{{"gems", 1}, {"fruit", 3}, {"end", 3.5}}));
}

// A show keeps its times whatever tweens its steps have: an empty step still lasts its length, and a tween longer
// than its step holds the next step back.
TEST_F(TimelineTest, a_step_lasts_its_length_and_at_least_as_long_as_its_tweens) {
    float value = 1;
    Timeline empty(tweens());
    empty.Step(0.5f);
    empty.Step(0.25f).Cue(Note("after the empty step"));
    Timeline longer(tweens());
    longer.Step(0.5f).With(FadeOut(value, 1));
    longer.Step(0.25f).Cue(Note("after the longer tween"));
    EXPECT_FLOAT_EQ(empty.duration(), 0.75f);
    EXPECT_FLOAT_EQ(longer.duration(), 1.25f);
    Run(2);
    EXPECT_EQ(notes_, (Notes{{"after the empty step", 0.5}, {"after the longer tween", 1}}));
}

} // namespace
} // namespace engine::tween
