/*
 * Drives whole sequences through a running engine and checks where items land on the timeline,
 * when their callbacks fire and what becomes of nested tweens. A test builds a sequence, runs
 * frames, then compares values and the list of notes with their times. Building has to come before
 * the first frame, because a sequence takes no items once it has played. A note carries the time
 * of the frame that ran it, so an event between two frames is expected at the later one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

/// Sequences: a fixture with a few alpha values standing in for opacity groups.
class SequenceTest : public TweenTest {
protected:
    // One opacity value with the object its tween is bound to. The tween's lambdas keep a pointer
    // to it, so an Alpha must not move or go away while its fade can still run.
    struct Alpha {
        DisplayObject* object;
        float value;
    };

    Alpha& NewAlpha(const std::string& name, float value) {
        // The vector may reallocate its pointers, but the Alpha behind each stays in place, so
        // references returned earlier remain valid.
        alphas_.push_back(std::make_unique<Alpha>(Alpha{&Object(name), value}));
        return *alphas_.back();
    }

    // Binds the fade to the object's handle, although the number it writes is the test's own. No
    // ease is set, so it runs with the default out-quad.
    ValueTween<float>& Fade(Alpha& alpha, float end, float duration) {
        Alpha* target = &alpha;
        return tweens().To(
            target->object->handle(), [target] { return target->value; }, [target](float v) { target->value = v; }, end,
            duration);
    }

    /// The first frame of this fixture whose end reaches `seconds`.
    static double FrameReaching(double seconds) { return std::max(1.0, std::ceil(seconds / kFrame)) * kFrame; }

    /// The chest opening: two fades, callbacks at 1, 3, 5 and 10 s, a swap back of the chests, the end at 11 s.
    Sequence& ChestOpening() {
        Alpha& closed = NewAlpha("ChestClosed", 1);
        Alpha& open = NewAlpha("ChestOpen", 0);
        DisplayObject& openObject = *open.object;
        DisplayObject& closedObject = *closed.object;
        Sequence& chest = tweens().NewSequence();
        // The kill note shows when a nested tween is let go: not at 1 s, where this fade ends, but
        // at 11 s with the whole sequence.
        chest.Append(Fade(closed, 0, 1).OnKill(Note("fade killed")));
        chest.Join(Fade(open, 1, 1));
        chest.AppendCallback(Note("confetti"));
        chest.AppendInterval(2);
        chest.AppendCallback(Note("hard reward"));
        chest.AppendInterval(2);
        chest.AppendCallback(Note("fruit rewards"));
        chest.AppendInterval(5);
        // Runs at 10 s. The closed chest gets scale 0 here, half a second before its scale tween
        // starts, so that tween reads 0 as its start and grows to 1.
        chest.AppendCallback([this, &closedObject] {
            Note("next chest")();
            closedObject.SetLocalScale({0, 0, 0});
        });
        chest.Append(Fade(open, 0, 0.5f));
        chest.Join(tweens().Scale(openObject, 0, 0.5f));
        chest.Append(Fade(closed, 1, 0.5f));
        chest.Join(tweens().Scale(closedObject, 1, 0.5f));
        chest.AppendCallback(Note("end of show"));
        return chest;
    }

    std::vector<std::unique_ptr<Alpha>> alphas_;
};

// The appended parts add up to 1 + 2 + 2 + 5 + 0.5 + 0.5 = 11 s; the joined tweens run beside them
// and add nothing.
TEST_F(SequenceTest, chest_opening_runs_its_callbacks_on_time) {
    Sequence& chest = ChestOpening();
    EXPECT_FLOAT_EQ(chest.duration(), 11);
    Run(0.5);
    EXPECT_FLOAT_EQ(alphas_[0]->value, 0.25f); // out-quad at half way
    EXPECT_FLOAT_EQ(alphas_[1]->value, 0.75f);
    Run(10);
    EXPECT_EQ(alphas_[1]->value, 0); // passed its end: exactly there
    EXPECT_EQ(alphas_[1]->object->localScale(), (Vec3{0, 0, 0}));
    Run(1);
    EXPECT_EQ(alphas_[0]->value, 1);
    EXPECT_EQ(alphas_[0]->object->localScale(), Vec3::One());
    const std::vector<std::pair<std::string, double>> expected = {{"confetti", 1},      {"hard reward", 3},
                                                                  {"fruit rewards", 5}, {"next chest", 10},
                                                                  {"end of show", 11},  {"fade killed", 11}};
    EXPECT_EQ(notes_, expected);
    EXPECT_EQ(tweens().count(), 0);
}

// At 4 s the callbacks at 1 and 3 s have run and the later ones have not. The kill reaches the
// nested tweens too, with the sequence's own kill note before that of its fade.
TEST_F(SequenceTest, a_sequence_killed_by_id_runs_none_of_its_later_callbacks) {
    ChestOpening().SetId("chest").OnKill(Note("chest killed"));
    Run(4);
    EXPECT_EQ(tweens().Kill("Chest"), 0); // ids are case-sensitive
    EXPECT_EQ(tweens().Kill("chest"), 1);
    Run(10);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"confetti", "hard reward", "chest killed", "fade killed"}));
    EXPECT_EQ(alphas_[0]->value, 0); // values stay where they were
    EXPECT_EQ(alphas_[1]->value, 1);
}

TEST_F(SequenceTest, celebration_places_its_last_callback_at_8_6_seconds) {
    DisplayObject& banner = Object("Banner");
    DisplayObject& key = Object("Key");
    Alpha& bannerGroup = NewAlpha("BannerGroup", 1);
    Alpha& keyGroup = NewAlpha("KeyGroup", 0);
    banner.SetLocalScale({0, 0, 0});
    key.SetLocalScale({0, 0, 0});
    Sequence& celebration = tweens().NewSequence();
    celebration.Append(tweens().Scale(banner, 1, 1.5f).SetEase(Ease::OutElastic).OnStart(Note("banner")));
    // A callback has no length, so prepending it shifts nothing. It lands at 0 beside the banner,
    // which was added earlier and therefore still starts first, as the expected list shows.
    celebration.PrependCallback(Note("confetti"));
    celebration.AppendInterval(1.5f);
    celebration.Append(Fade(bannerGroup, 0, 0.7f).OnStart(Note("banner fade")));
    celebration.AppendInterval(0.1f);
    celebration.Append(tweens().Scale(key, 1, 1).OnStart(Note("key grows")));
    celebration.Join(Fade(keyGroup, 1, 1).OnStart(Note("key shows")));
    celebration.AppendInterval(0.3f);
    celebration.Append(Fade(keyGroup, 0, 1).OnStart(Note("key hides")));
    celebration.Join(tweens().Scale(key, 0, 1).OnStart(Note("key shrinks")));
    celebration.AppendInterval(2.5f);
    celebration.AppendCallback(Note("rating"));
    EXPECT_NEAR(celebration.duration(), 8.6f, 1e-5f);
    // 9 / 64 = 0.1406 s is 0.094 of the banner's 1.5 s, and the curve peaks near 0.09.
    Frames(9);
    EXPECT_NEAR(banner.localScale().x, 1.864f, 1e-3f); // near the elastic's first peak
    Run(9);
    // 3.8 s is 243.2 frames, for example, so its notes come with frame 244, at 3.8125 s.
    const std::vector<std::pair<std::string, double>> expected = {
        {"banner", FrameReaching(0)},        {"confetti", FrameReaching(0)},    {"banner fade", FrameReaching(3.0)},
        {"key grows", FrameReaching(3.8)},   {"key shows", FrameReaching(3.8)}, {"key hides", FrameReaching(5.1)},
        {"key shrinks", FrameReaching(5.1)}, {"rating", FrameReaching(8.6)}};
    EXPECT_EQ(notes_, expected);
    EXPECT_EQ(key.localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(keyGroup.value, 0);
}

struct Placement {
    const char* name;
    // Takes the sequence, a factory for tweens called with name, duration and delay, and a factory
    // for callbacks that note a name.
    std::function<void(Sequence&, const std::function<Tween&(const char*, float, float)>&,
                       const std::function<Callback(const char*)>&)>
        build;
    // Seconds from the start of the sequence, in firing order, before rounding up to a whole
    // frame.
    std::vector<std::pair<std::string, double>> expected;
    float duration;
};

TEST_F(SequenceTest, items_are_placed_by_the_building_rules) {
    using Make = std::function<Tween&(const char*, float, float)>;
    using Mark = std::function<Callback(const char*)>;
    const Placement cases[] = {
        {"join after an interval starts with the interval",
         [](Sequence& s, const Make& tween, const Mark&) {
             // The tween fills 0 to 1 and the interval 1 to 1.5, so the joined tween starts at 1
             // and its end at 1.25 adds no length.
             s.Append(tween("a", 1, 0));
             s.AppendInterval(0.5f);
             s.Join(tween("b", 0.25f, 0));
         },
         {{"a", 0}, {"b", 1}},
         1.5f},
        {"insert adds the delay, join callback sits at the insertion",
         [](Sequence& s, const Make& tween, const Mark& mark) {
             // The start is 0.5 + 0.25 = 0.75 and the end 1.75. The joined callback follows the
             // delayed start, not the 0.5 passed in.
             s.Insert(0.5f, tween("a", 1, 0.25f));
             s.JoinCallback(mark("joined"));
         },
         {{"a", 0.75}, {"joined", 0.75}},
         1.75f},
        {"prepend shifts every item by its delay and length",
         [](Sequence& s, const Make& tween, const Mark& mark) {
             s.Append(tween("a", 1, 0));
             s.AppendCallback(mark("after a"));
             // The items already there move by 0.25 + 0.5 = 0.75: the first tween from 0 to 0.75,
             // the callback from 1 to 1.75.
             s.Prepend(tween("b", 0.5f, 0.25f));
         },
         {{"b", 0.25}, {"a", 0.75}, {"after a", 1.75}},
         1.75f},
        {"prepend interval shifts, prepend callback does not",
         [](Sequence& s, const Make& tween, const Mark& mark) {
             s.Append(tween("a", 1, 0));
             s.PrependInterval(0.5f);
             s.PrependCallback(mark("first"));
             s.AppendCallback(mark("last"));
         },
         {{"first", 0}, {"a", 0.5}, {"last", 1.5}},
         1.5f},
        {"an inserted callback can lengthen the sequence",
         [](Sequence& s, const Make& tween, const Mark& mark) {
             s.Append(tween("a", 0.5f, 0));
             // The timeline ends at 0.5 before this call and at 2 after it. The callback also
             // becomes the item the next Join starts with, so that tween runs from 2 to 2.25.
             s.InsertCallback(2, mark("late"));
             s.Join(tween("b", 0.25f, 0));
         },
         {{"a", 0}, {"late", 2}, {"b", 2}},
         2.25f},
    };
    for (const Placement& c : cases) {
        notes_.clear();
        Sequence& sequence = tweens().NewSequence();
        // The tweens of a case capture this by reference, so the sequence must be over before the
        // iteration ends. Run(3) sees to that: the longest case lasts 2.25 s.
        float value = 0;
        const Make tween = [&](const char* name, float duration, float delay) -> Tween& {
            return tweens()
                .To(
                    {}, [&] { return value; }, [&](float v) { value = v; }, 1, duration)
                .SetDelay(delay)
                .OnStart(Note(name));
        };
        c.build(sequence, tween, [this](const char* name) { return Note(name); });
        EXPECT_FLOAT_EQ(sequence.duration(), c.duration) << c.name;
        const double started = now();
        Run(3);
        std::vector<std::pair<std::string, double>> expected;
        for (const auto& [name, at] : c.expected) {
            expected.emplace_back(name, started + FrameReaching(at));
        }
        EXPECT_EQ(notes_, expected) << c.name;
    }
}

TEST_F(SequenceTest, quick_vectors_of_callbacks) {
    float value = 0;
    const auto fade = [&]() -> Tween& {
        return tweens().To(
            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 0.5f);
    };
    const auto noteValue = [&] { notes_.emplace_back("value " + std::to_string(value), now()); };
    tweens().NewSequence().Append(fade()).AppendCallback(noteValue);
    Sequence& marks = tweens().NewSequence();
    marks.AppendCallback(Note("at 0")).AppendInterval(1.5f).AppendCallback(Note("at 1.5"));
    EXPECT_FLOAT_EQ(marks.duration(), 1.5f);
    Run(2);
    const std::vector<std::pair<std::string, double>> expected = {
        {"at 0", kFrame}, {"value 1.000000", 0.5}, {"at 1.5", 1.5}};
    EXPECT_EQ(notes_, expected);

    // One frame crossing both: the fade, visited first, ends before the callback runs.
    notes_.clear();
    value = 0;
    tweens().NewSequence().Append(fade()).AppendCallback(noteValue);
    Run(0.25);
    // Steps from 0.25 to 0.55 s at once, past the fade's end and the callback at 0.5. The
    // fixture's now() counts frames of 1/64 s, so after this longer frame the noted time means
    // nothing and just the text is checked.
    engine_.RunFrames(1, 0.3);
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0].first, "value 1.000000");
}

// Three items share 0.5 s and start in the order they were added, callbacks and tween alike.
TEST_F(SequenceTest, items_at_equal_times_keep_their_order) {
    float value = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.InsertCallback(0.5f, Note("first"));
    sequence.Insert(0.5f, tweens()
                              .To(
                                  {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                              .OnStart(Note("tween")));
    sequence.InsertCallback(0.5f, Note("second"));
    sequence.PrependCallback(Note("zero"));
    Run(1);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"zero", "first", "tween", "second"}));
}

// Both tweens turn the same object to the same angle. The second must start from the 20 written
// shortly before it begins at 1 s, so half way it stands at 20 + 30 * 0.5 = 35.
TEST_F(SequenceTest, a_nested_tween_reads_its_start_when_the_playhead_reaches_it) {
    DisplayObject& flare = Object("Flare");
    flare.SetLocalRotation(-10);
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(tweens().RotateLocal(flare, 50, 0.5f));
    sequence.AppendInterval(0.5f);
    sequence.Append(tweens().RotateLocal(flare, 50, 0.5f).SetEase(Ease::Linear));
    Run(0.5);
    EXPECT_NEAR(std::fmod(flare.localRotation(), 360.0f), 50, 1e-4f); // forward through 360
    Run(0.25);
    flare.SetLocalRotation(20);
    Run(0.5);
    EXPECT_NEAR(flare.localRotation(), 35, 1e-4f);
}

// Three loops of 0.1 s end at 0.3 s, and the single frame steps to 0.33 s. The value must be 1
// itself, not an elastic sample near it; the interval keeps the sequence going past that point.
TEST_F(SequenceTest, a_passed_tween_lands_exactly_on_its_end) {
    float value = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(tweens()
                        .To(
                            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 0.1f)
                        .SetEase(Ease::OutElastic)
                        .SetLoops(3));
    sequence.AppendInterval(1);
    engine_.RunFrames(1, 0.33);
    EXPECT_EQ(value, 1);
}

// The loops take 1 s each: forward, backward, forward. The mid callback is crossed in all three.
// Callbacks at the turning points fire on arrival and not again on leaving, so there is one end
// note at 1 s and one zero note at 2 s.
TEST_F(SequenceTest, a_yoyo_sequence_plays_backwards_and_fires_the_callbacks_it_crosses) {
    float value = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(tweens()
                        .To(
                            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                        .SetEase(Ease::Linear));
    sequence.InsertCallback(0.5f, Note("mid"));
    sequence.AppendCallback(Note("end"));
    sequence.PrependCallback(Note("zero"));
    sequence.SetLoops(3, LoopType::Yoyo).OnStepComplete(Note("step")).OnComplete(Note("complete"));
    Run(1.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(0.75);
    EXPECT_EQ(value, 0);
    Run(2);
    EXPECT_EQ(value, 1);
    const std::vector<std::pair<std::string, double>> expected = {
        {"zero", kFrame}, {"mid", 0.5}, {"end", 1}, {"step", 1}, {"mid", 1.5},   {"zero", 2},
        {"step", 2},      {"mid", 2.5}, {"end", 3}, {"step", 3}, {"complete", 3}};
    EXPECT_EQ(notes_, expected);
}

// The jump from the end back to 0 fires nothing, and the nested tween's start callback runs in the
// first loop only, while the end callback runs in both.
TEST_F(SequenceTest, a_restarting_sequence_rewinds_silently_each_loop) {
    float value = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(tweens()
                        .To(
                            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                        .SetEase(Ease::Linear)
                        .OnStart(Note("start")));
    sequence.AppendCallback(Note("end"));
    sequence.SetLoops(2);
    Run(1.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Run(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"start", "end", "end"}));
}

// The sequence is paused before it gets its items and started later through the handle. Its two
// additive scales cancel out, +0.05 then -0.05, so a loop starts and ends at scale 1 in either
// direction.
TEST_F(SequenceTest, button_idle_loop_breathes_and_sways_in_a_paused_yoyo) {
    DisplayObject& visual = Object("Visual");
    bool sequenceKilled = false;
    Sequence& idle = tweens().NewSequence();
    idle.SetLoops(-1, LoopType::Yoyo).OnKill([&] { sequenceKilled = true; });
    TweenHandle loop = idle.handle();
    loop.Pause();
    idle.Insert(0, tweens().RotateLocal(visual, 2.5f, 1).From(-2.5f).SetEase(Ease::InOutQuad));
    idle.Insert(0, tweens().AddScale(visual, {0.05f, 0.05f, 0.05f}, 0.5f).SetEase(Ease::InOutSine));
    idle.Insert(0.5f, tweens().AddScale(visual, {-0.05f, -0.05f, -0.05f}, 0.5f).SetEase(Ease::InOutSine));
    EXPECT_FLOAT_EQ(visual.localRotation(), -2.5f); // the from value at once
    Run(1);
    EXPECT_EQ(visual.localScale(), Vec3::One()); // paused: nothing runs until restarted
    loop.Restart();
    Run(0.5);
    EXPECT_NEAR(visual.localScale().x, 1.05f, 1e-6f);
    EXPECT_NEAR(visual.localRotation(), 0, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(visual.localRotation(), 2.5f, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(visual.localScale().x, 1.05f, 1e-6f); // backwards through the breath
    Run(0.5);
    EXPECT_NEAR(visual.localScale().x, 1, 1e-6f);
    EXPECT_NEAR(visual.localRotation(), -2.5f, 1e-5f);
    // Disabled: restart and pause at once shows the first frame.
    Run(0.25);
    loop.Restart();
    loop.Pause();
    Run(0.5);
    EXPECT_NEAR(visual.localRotation(), -2.5f, 1e-5f);
    EXPECT_NEAR(visual.localScale().x, 1, 1e-6f);
    tweens().KillAll();
    EXPECT_TRUE(sequenceKilled);
}

// An empty sequence and one with just an interval are gone after a frame; a completion callback
// alone is reason enough to run out the full second.
TEST_F(SequenceTest, a_sequence_with_nothing_to_do_is_dropped) {
    tweens().NewSequence();
    tweens().NewSequence().AppendInterval(1);
    tweens().NewSequence().AppendInterval(1).OnComplete(Note("complete"));
    EXPECT_EQ(tweens().count(), 3);
    Frames(1);
    EXPECT_EQ(tweens().count(), 1);
    Run(1);
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, a_sequence_is_built_before_it_first_plays) {
    LogCapture log;
    Sequence& sequence = tweens().NewSequence();
    sequence.AppendInterval(1).AppendCallback(Note("kept"));
    Frames(1);
    // Refused, and the sequence stays as it was. The callback would sit at 1 s and lengthen
    // nothing, so it is the final note list, not the duration, that proves it was dropped.
    sequence.AppendCallback(Note("too late"));
    EXPECT_TRUE(log.Contains("warning: a sequence is built before it first plays"));
    EXPECT_FLOAT_EQ(sequence.duration(), 1);
    Run(2);
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"kept"});
}

// Once appended, a tween no longer answers to its id or its handle: the calls report 0 or false
// and change nothing. Killing the sequence takes it along, and the handle can still be asked
// afterwards.
TEST_F(SequenceTest, a_nested_tween_is_controlled_by_its_sequence_only) {
    DisplayObject& finger = Object("Finger");
    Tween& pulse = tweens().Scale(finger, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId("loop");
    TweenHandle handle = pulse.handle();
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(pulse);
    EXPECT_EQ(tweens().Kill("loop"), 0);
    EXPECT_EQ(tweens().Pause("loop"), 0);
    EXPECT_FALSE(handle.Kill());
    EXPECT_FALSE(handle.Pause());
    EXPECT_TRUE(handle.alive());
    EXPECT_TRUE(pulse.isNested());
    EXPECT_EQ(pulse.loops(), 2147483647); // endless loops become a count inside a sequence
    Run(0.25);
    EXPECT_NEAR(finger.localScale().x, 1.15f, 1e-5f);
    sequence.handle().Kill();
    EXPECT_FALSE(handle.alive());
}

TEST_F(SequenceTest, a_tween_joins_one_sequence_only_before_it_plays) {
    LogCapture log;
    float value = 0;
    const auto make = [&]() -> Tween& {
        return tweens().To(
            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
    };
    Tween& played = make();
    Frames(1);
    Tween& shared = make();
    Sequence& first = tweens().NewSequence();
    Sequence& second = tweens().NewSequence();
    first.Append(shared);
    // Three refusals in one chain: a tween that belongs to another sequence, one that has already
    // played, and the sequence itself. A refused Append still returns the sequence, so the chain
    // goes on, and the length stays 0.
    second.Append(shared).Append(played).Append(second);
    EXPECT_TRUE(log.Contains("warning: a tween joins one sequence only, before it plays"));
    EXPECT_FLOAT_EQ(first.duration(), 1);
    EXPECT_FLOAT_EQ(second.duration(), 0);
}

// The inner sequence is placed like a tween of 1 s with a delay, from 0.25 to 1.25 s. Its callback
// at 0.5 therefore comes at 0.75 s of the outer timeline, and the next item starts at 1.25 s.
TEST_F(SequenceTest, a_nested_sequence_plays_its_own_timeline_in_place) {
    float value = 0;
    Sequence& inner = tweens().NewSequence();
    inner.AppendInterval(0.5f).AppendCallback(Note("inner")).AppendInterval(0.5f);
    Sequence& outer = tweens().NewSequence();
    outer.AppendCallback(Note("outer start"));
    outer.Append(inner.SetDelay(0.25f));
    outer.Append(tweens()
                     .To(
                         {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                     .OnStart(Note("after")));
    EXPECT_FLOAT_EQ(outer.duration(), 2.25f);
    Run(3);
    const std::vector<std::pair<std::string, double>> expected = {
        {"outer start", kFrame}, {"inner", 0.75}, {"after", 1.25}};
    EXPECT_EQ(notes_, expected);
    EXPECT_EQ(value, 1);
}

// The ease bends the sequence's time, not the tween's own curve: at 0.5 s the playhead stands at
// 0.75 s, and the linear tween shows that.
TEST_F(SequenceTest, a_sequence_ease_remaps_its_whole_timeline) {
    float value = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(tweens()
                        .To(
                            {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                        .SetEase(Ease::Linear));
    sequence.SetEase(Ease::OutQuad);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// Losing one nested tween neither shortens the timeline nor stops its partner: the end callback
// still runs. The second sequence loses its one item and is dropped.
TEST_F(SequenceTest, a_nested_tween_whose_object_is_gone_leaves_the_sequence) {
    DisplayObject& a = Object("A");
    DisplayObject& b = Object("B");
    DisplayObject& c = Object("C");
    Sequence& both = tweens().NewSequence();
    both.Append(tweens().MoveX(a, 10, 1).OnKill(Note("a killed")));
    both.Join(tweens().MoveX(b, 10, 1));
    both.AppendCallback(Note("end"));
    tweens().NewSequence().Append(tweens().MoveX(c, 10, 1).OnKill(Note("c killed")));
    Run(0.5);
    a.Destroy();
    c.Destroy();
    EXPECT_EQ(tweens().count(), 2);
    Run(1);
    EXPECT_EQ(b.position().x, 10);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"a killed", "c killed", "end"}));
    EXPECT_EQ(tweens().count(), 0);
}

} // namespace
} // namespace engine::tween
