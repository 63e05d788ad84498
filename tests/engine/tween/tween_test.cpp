/*
 * Drives single tweens frame by frame and checks the values they have written at chosen times, the
 * order of their callbacks, and what a kill, a restart or a destroyed object leaves behind. The
 * tweens write either to an engine object or, through a getter and a setter, to a number the test
 * owns. Many tests use a linear ease, so the expected value is the start plus the elapsed part of
 * the distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using TweenBasics = TweenTest;

// A float only the test owns: the tween is bound to nothing.
struct Value {
    float value = 0;
    // The getter and the setter hold this, so a Value must stay in place and outlive the tweens
    // made from it.
    Getter<float> get() {
        return [this] { return value; };
    }
    Setter<float> set() {
        return [this](float v) { value = v; };
    }
};

// fmod keeps the sign of its input, so a negative result gets a turn added: -90 becomes 270, while
// 750 becomes 30.
float NormalizedAngle(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// The sample is taken at frames * frameSeconds / duration: 3 * 0.05 / 1.5 = 0.1, where the elastic
// curve stands at 1.84614.
struct QuickVector {
    Ease ease;
    float duration;
    int frames;
    double frameSeconds;
    float expected;
};

TEST_F(TweenBasics, quick_vectors_of_a_uniform_scale_from_0_to_1) {
    const QuickVector cases[] = {
        {Ease::OutQuad, 0.5f, 16, 1.0 / 64, 0.75f},   // t = 0.25 s
        {Ease::OutQuad, 0.5f, 2, 0.05, 0.36f},        // t = 0.1 s
        {Ease::OutElastic, 1.5f, 3, 0.05, 1.84614f},  // t = 0.15 s
        {Ease::OutElastic, 1.5f, 9, 0.015, 1.86727f}, // t = 0.135 s: the banner's peak
    };
    for (const QuickVector& c : cases) {
        DisplayObject& object = Object();
        object.SetLocalScale({0, 0, 0});
        Tween& scale = tweens().Scale(object, 1, c.duration);
        // The out-quad cases set no ease, so they also check that out-quad is the default.
        if (c.ease != Ease::OutQuad) {
            scale.SetEase(c.ease);
        }
        engine_.RunFrames(c.frames, c.frameSeconds);
        EXPECT_NEAR(object.localScale().x, c.expected, 1e-4f) << c.frames << " frames";
        EXPECT_EQ(object.localScale().x, object.localScale().z);
        tweens().KillAll();
    }
}

// The object is moved twice before the delay is over, and the last position counts: half of the
// linear second from there gives 6 + 4 * 0.5 = 8.
TEST_F(TweenBasics, start_value_is_read_at_the_first_advance_after_the_delay) {
    DisplayObject& object = Object();
    tweens().MoveX(object, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    object.SetPosition({2, 0, 0});
    Run(0.25);
    object.SetPosition({6, 0, 0}); // still in the delay: this is the start
    Run(0.25);
    EXPECT_FLOAT_EQ(object.position().x, 6);
    Run(0.5);
    EXPECT_FLOAT_EQ(object.position().x, 8);
    Run(1);
    EXPECT_FLOAT_EQ(object.position().x, 10);
}

struct LoopCase {
    LoopType type;
    int loops;
    double at;
    float expected;
};

// A loop lasts 1 s, so 1.25 s is a quarter into the second: 0.25 when restarting, 0.75 on the way
// back, 1 + 0.25 when loops add up. A finished tween rests where its last loop ended, so two yoyo
// loops rest at 0.
TEST_F(TweenBasics, loops_restart_yoyo_and_increment) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 0.5, 0.5f},     {LoopType::Restart, 2, 1.25, 0.25f},
        {LoopType::Restart, 2, 2.5, 1.0f},     {LoopType::Restart, -1, 5.5, 0.5f},
        {LoopType::Yoyo, 2, 1.25, 0.75f},      {LoopType::Yoyo, 2, 2.5, 0.0f},
        {LoopType::Yoyo, -1, 3.25, 0.75f},     {LoopType::Incremental, 3, 1.25, 1.25f},
        {LoopType::Incremental, 3, 3.5, 3.0f}, {LoopType::Restart, 0, 0.5, 0.5f},
    };
    for (const LoopCase& c : cases) {
        Value v;
        tweens().To({}, v.get(), v.set(), 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(v.value, c.expected, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        // Without this the endless cases would go on writing through v after it is gone.
        tweens().KillAll();
    }
}

// The way back runs the curve in reverse instead of easing afresh: at 0.9 s it stands at 0.2 of
// the curve, 1 + 0.2 * 0.36 = 1.072, where a fresh out-quad would give 1.008.
TEST_F(TweenBasics, tutorial_pulse_is_an_endless_yoyo) {
    DisplayObject& finger = Object("Finger");
    tweens().Scale(finger, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId("loop");
    const std::pair<int, float> samples[] = {{5, 1.15f}, {15, 1.15f}, {18, 1.072f}, {20, 1.0f}, {30, 1.2f}};
    int frames = 0;
    for (const auto& [frame, expected] : samples) {
        engine_.RunFrames(frame - frames, 0.05);
        frames = frame;
        EXPECT_NEAR(finger.localScale().x, expected, 1e-5f) << "at " << frame * 0.05 << " s";
    }
    EXPECT_EQ(tweens().count(), 1);
}

// A 0.3 s frame covers three loops of 0.1 s and reports each one. The next has time for three
// more, but two are left, so the count stops at 5 and completion comes once.
TEST_F(TweenBasics, one_frame_over_several_loops_completes_each_step) {
    Value v;
    int steps = 0;
    int completes = 0;
    tweens().To({}, v.get(), v.set(), 1, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    engine_.RunFrames(1, 0.3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 0);
    engine_.RunFrames(1, 0.3);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(v.value, 1);
}

TEST_F(TweenBasics, callbacks_come_in_their_documented_order) {
    Value v;
    tweens()
        .To({}, v.get(), v.set(), 1, 0.25f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnPause(Note("pause"))
        .OnKill(Note("kill"));
    Run(1);
    std::vector<std::string> names = NoteNames();
    // The update note repeats frame after frame; dropping adjacent repeats keeps one per run, so
    // both loops still show.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"start", "play", "update", "step", "update", "step", "complete", "kill"}));
    EXPECT_EQ(notes_.back().second, 0.5); // killed in the pass that completed it
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenBasics, zero_duration_jumps_to_the_end_at_the_first_advance) {
    DisplayObject& object = Object();
    tweens().Move(object, {10, 20, 0}, 0).OnComplete(Note("complete"));
    EXPECT_EQ(object.position(), (Vec3{0, 0, 0}));
    Frames(1);
    EXPECT_EQ(object.position(), (Vec3{10, 20, 0}));
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"complete"});
}

TEST_F(TweenBasics, scaled_tweens_stand_still_at_time_scale_0_and_real_time_ones_go_on) {
    Value scaled;
    Value real;
    tweens().To({}, scaled.get(), scaled.set(), 1, 1).SetEase(Ease::Linear).OnStart(Note("scaled start"));
    tweens().To({}, real.get(), real.set(), 1, 1).SetEase(Ease::Linear).SetRealTime();
    engine_.time().timeScale = 0;
    Run(0.5);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_TRUE(notes_.empty()); // not even the start callback
    EXPECT_FLOAT_EQ(real.value, 0.5f);
    engine_.time().timeScale = 1;
    Run(0.25);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(real.value, 0.75f);
}

TEST_F(TweenBasics, steps_below_a_microsecond_are_skipped) {
    Value v;
    tweens().To({}, v.get(), v.set(), 1, 1).OnStart(Note("start"));
    // Calls the manager directly, since a frame of the fixture is far longer than the limit. The
    // skipped step does not even start the tween.
    tweens().Update(5e-7f, 5e-7f);
    EXPECT_TRUE(notes_.empty());
    tweens().Update(2e-6f, 2e-6f);
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"start"});
}

struct RotationCase {
    float from;
    float to;
    float halfway;
};

// A difference of more than half a turn is swapped for the other way round: 200 to 10 is -190, so
// +170 is taken, and half of that leads to 285. A forward turn can run past 360, so results are
// normalized before comparing.
TEST_F(TweenBasics, rotations_take_the_shortest_way_round) {
    const RotationCase cases[] = {
        {-10, 50, 20},  // read as 350: +60 forward through 360
        {10, 350, 0},   // -20
        {0, 180, 90},   // exactly half a turn goes forward
        {90, -90, 0},   // -180
        {0, 750, 15},   // the end is taken modulo 360
        {200, 10, 285}, // +170 through 360
    };
    for (const RotationCase& c : cases) {
        DisplayObject& object = Object();
        object.SetLocalRotation(c.from);
        tweens().RotateLocal(object, c.to, 1).SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_NEAR(NormalizedAngle(object.localRotation()), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        Run(0.5);
        EXPECT_NEAR(NormalizedAngle(object.localRotation()), NormalizedAngle(c.to), 1e-3f) << c.from << " -> " << c.to;
    }
}

// At 0.5 s out-quad gives 10 + 7 * 0.75 = 15.25, and at 1.5 s the yoyo is half way back at the
// same height.
TEST_F(TweenBasics, a_relative_height_move_touches_only_y_and_a_kill_leaves_it_there) {
    DisplayObject& bubble = Object("Bubble");
    bubble.SetPosition({3, 10, 1});
    tweens().MoveY(bubble, 7, 1).SetRelative().SetLoops(-1, LoopType::Yoyo).SetId("ready3");
    Run(0.25);
    bubble.SetPosition({5, bubble.position().y, 1}); // something else moves x meanwhile
    Run(0.25);
    EXPECT_FLOAT_EQ(bubble.position().y, 10 + 7 * 0.75f);
    EXPECT_FLOAT_EQ(bubble.position().x, 5);
    Run(1);
    EXPECT_FLOAT_EQ(bubble.position().y, 10 + 7 * 0.75f); // on the way back
    EXPECT_EQ(tweens().Kill("ready3"), 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(bubble.position().y, 10 + 7 * 0.75f);
}

TEST_F(TweenBasics, from_tweens_swap_the_ends_and_apply_the_start_at_once) {
    DisplayObject& popup = Object("Popup");
    tweens().Scale(popup, 0, 1).SetEase(Ease::Linear);
    // The older tween writes this scale as well, but grow was made later and writes last, so the
    // checks see grow: from 0 up to the scale of 1 the object had.
    auto& grow = tweens().Scale(popup, 0, 1);
    grow.From();
    grow.SetEase(Ease::Linear);
    EXPECT_EQ(popup.localScale(), (Vec3{0, 0, 0})); // at once, before any frame
    Run(0.5);
    EXPECT_FLOAT_EQ(popup.localScale().x, 0.5f);
    Run(0.5);
    EXPECT_EQ(popup.localScale(), Vec3::One());

    DisplayObject& visual = Object("Visual");
    tweens().RotateLocal(visual, 2.5f, 1).From(-2.5f).SetEase(Ease::InOutQuad);
    EXPECT_FLOAT_EQ(visual.localRotation(), -2.5f);
    Run(0.5);
    EXPECT_NEAR(visual.localRotation(), 0, 1e-5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(visual.localRotation(), 2.5f);

    DisplayObject& later = Object("Later");
    later.SetLocalPosition({10, 0, 0});
    // The first argument holds back the immediate write and the second makes 5 an offset, so the
    // tween starts at 10 + 5 = 15 and ends at the 10 it found.
    tweens().MoveLocalX(later, 5, 1).From(false, true).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(later.localPosition().x, 10); // not applied yet
    Frames(1);
    EXPECT_FLOAT_EQ(later.localPosition().x, 15 - 5.0f / 64); // from 10 + 5 back to 10
}

// Out-back peaks at 1.1, so the added part peaks at 0.25 * 1.1 = 0.275. The 300 short frames
// outlast the 0.25 s tween, so the last check sees it settled.
TEST_F(TweenBasics, additive_scale_passes_its_overshoot_through_and_settles) {
    DisplayObject& button = Object("Button");
    tweens().AddScale(button, {0.25f, 0.25f, 0.25f}, 0.25f).SetEase(Ease::OutBack);
    float peak = 0;
    double peakAt = 0;
    for (int i = 0; i < 300; ++i) {
        engine_.RunFrames(1, 1.0 / 1024);
        if (button.localScale().x > peak) {
            peak = button.localScale().x;
            peakAt = (i + 1) / 1024.0;
        }
    }
    EXPECT_NEAR(peak, 1.275f, 1e-4f);
    EXPECT_NEAR(peakAt, 0.145, 0.005);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.25f);
}

// An additive tween adds its change since the last frame to whatever scale it finds: 1 + 0.125 +
// 0.25 = 1.375 at half time. After the plain write the surviving one still has 0.125 to add.
TEST_F(TweenBasics, additive_scales_combine_and_keep_other_writes) {
    DisplayObject& button = Object("Button");
    tweens().AddScale(button, {0.25f, 0.25f, 0.25f}, 1).SetEase(Ease::Linear);
    TweenHandle second = tweens().AddScale(button, {0.5f, 0.5f, 0.5f}, 1).SetEase(Ease::Linear).handle();
    Run(0.5);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.375f);
    button.SetLocalScale({2, 2, 2}); // a plain write in between is kept
    second.Kill();
    Run(0.5);
    EXPECT_FLOAT_EQ(button.localScale().x, 2.125f); // the killed one kept its +0.25, the other added its rest
}

// Half way the tween has added 0.03. The restart subtracts that amount from the present scale,
// although the write in between had already removed it: 1 - 0.03 = 0.97.
TEST_F(TweenBasics, restarting_an_additive_tween_takes_back_what_it_added) {
    DisplayObject& visual = Object("Visual");
    TweenHandle breathing = tweens().AddScale(visual, {0.06f, 0.06f, 0.06f}, 1).SetEase(Ease::Linear).handle();
    Run(0.5);
    visual.SetLocalScale(Vec3::One());
    breathing.Restart();
    EXPECT_NEAR(visual.localScale().x, 0.97f, 1e-6f);
}

// The fade has to read the colour anew as it runs and change alpha alone; writing back the colour
// it started from would undo the switch from red to green.
TEST_F(TweenBasics, alpha_fade_keeps_the_colour_changed_meanwhile) {
    DisplayObject& sprite = Object("Sprite");
    Color color{1, 0, 0, 1};
    tweens()
        .FadeAlpha(
            sprite.handle(), [&] { return color; }, [&](Color c) { color = c; }, 0, 1)
        .SetEase(Ease::Linear);
    Run(0.5);
    color.r = 0;
    color.g = 1;
    Run(0.25);
    EXPECT_EQ(color, (Color{0, 1, 0, 0.25f}));
}

TEST_F(TweenBasics, the_later_of_two_tweens_on_one_value_wins) {
    Value v;
    tweens().To({}, v.get(), v.set(), 10, 1).SetEase(Ease::Linear);
    tweens().To({}, v.get(), v.set(), -10, 1).SetEase(Ease::Linear);
    Run(0.5);
    // The later one read its start after the first had written its first frame.
    const float laterStart = 10.0f / 64;
    EXPECT_FLOAT_EQ(v.value, laterStart + (-10 - laterStart) * 0.5f);
}

// The getter is read once, for the start value. Destroying the object ends the tween with its kill
// callback and no completion, and a tween that has not yet advanced gets its kill callback too.
TEST_F(TweenBasics, a_tween_whose_object_is_gone_stops_without_touching_it) {
    DisplayObject& label = Object("Label");
    int reads = 0;
    int writes = 0;
    tweens()
        .To(
            label.handle(),
            [&] {
                ++reads;
                return 0.0f;
            },
            [&](float) { ++writes; }, 1, 1)
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Run(0.25);
    label.Destroy();
    Frames(1); // removal comes at the end of this frame: the tween still wrote in it
    const int writesBefore = writes;
    Run(1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"kill"});
    EXPECT_EQ(tweens().count(), 0);

    DisplayObject& gone = Object("Gone");
    tweens().Move(gone, {1, 1, 1}, 1).OnKill(Note("never started"));
    gone.Destroy();
    Frames(2);
    EXPECT_EQ(notes_.back().first, "never started");
}

// The update callback throws whenever it runs, yet the value still reaches 1 and the completion
// callback fires.
TEST_F(TweenBasics, an_error_in_a_callback_is_logged_and_the_tween_goes_on) {
    LogCapture log;
    Value v;
    tweens()
        .To({}, v.get(), v.set(), 1, 0.5f)
        .OnUpdate([] { throw std::runtime_error("label missing"); })
        .OnComplete(Note("complete"));
    Run(1);
    EXPECT_TRUE(log.Contains("warning: a tween callback failed: label missing"));
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"complete"});
    EXPECT_FLOAT_EQ(v.value, 1);
}

} // namespace
} // namespace engine::tween
