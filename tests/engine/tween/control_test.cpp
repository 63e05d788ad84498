/*
 * Checks what pausing, jumping, completing and killing do to tweens, by handle and by id, and
 * which callbacks run as a result. A test starts tweens, lets fake time pass in frames of 1/64
 * second, acts on them, and then compares the values reached and the notes left by the callbacks.
 * Those frame times are exact in binary, so moments such as 0.25 can be compared with ==. Handles
 * are used once a tween may have ended, because they can still be asked whether it is alive.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

/// Control operations, with a float the test owns as the tweened value.
class TweenControl : public TweenTest {
protected:
    // The setter writes through a plain pointer, so the target must outlive the tween. With linear
    // ease, a tween from 0 to 1 over one second has a value equal to the seconds played, which the
    // expected numbers rely on. Tweens without a target share value_, and a later one starts where
    // the former left it.
    ValueTween<float>& Linear(float end, float duration, float* target = nullptr) {
        float* value = target != nullptr ? target : &value_;
        auto& tween = tweens().To(
            {}, [value] { return *value; }, [value](float v) { *value = v; }, end, duration);
        tween.SetEase(Ease::Linear);
        return tween;
    }

    float value_ = 0;
};

TEST_F(TweenControl, pause_keeps_the_value_and_play_resumes_it) {
    TweenHandle handle = Linear(1, 1).OnPause(Note("pause")).OnPlay(Note("play")).handle();
    Run(0.25);
    EXPECT_TRUE(handle.Pause());
    // Pausing a paused tween changes nothing and reports false; the pause callback is not noted a
    // second time either.
    EXPECT_FALSE(handle.Pause());
    Run(0.5);
    EXPECT_FLOAT_EQ(value_, 0.25f);
    EXPECT_TRUE(handle.Play());
    Run(0.25);
    EXPECT_FLOAT_EQ(value_, 0.5f);
    // The first "play" comes from the tween starting by itself, the second from the call to Play.
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"play", "pause", "play"}));
}

TEST_F(TweenControl, a_tween_paused_by_id_before_it_played_reads_its_start_at_the_play) {
    DisplayObject& hammer = Object("Hammer");
    hammer.SetRotation(-10);
    tweens().Rotate(hammer, 50, 0.3f).SetLoops(-1, LoopType::Yoyo).SetId("hammer");
    // Paused before any frame has run, so the angle of -10 has not been read as the start yet.
    EXPECT_EQ(tweens().Pause("hammer"), 1);
    hammer.SetRotation(20);
    Run(1);
    EXPECT_FLOAT_EQ(hammer.rotation(), 20);
    EXPECT_EQ(tweens().Play("hammer"), 1);
    // One frame as long as a whole loop takes the hammer from 20 to 50, and the next brings it
    // back.
    engine_.RunFrames(1, 0.3);
    EXPECT_FLOAT_EQ(hammer.rotation(), 50);
    engine_.RunFrames(1, 0.3);
    EXPECT_FLOAT_EQ(hammer.rotation(), 20); // swings between its angle at first play and 50
}

TEST_F(TweenControl, go_to_rewind_and_restart_place_the_playhead) {
    // Without auto-kill the tween outlives its completion, so the refused Play at the end is
    // tested on a live tween.
    TweenHandle handle = Linear(1, 1).SetAutoKill(false).OnRewind(Note("rewind")).OnComplete(Note("complete")).handle();
    // Without a second argument GoTo leaves the tween paused, so the half second below adds
    // nothing.
    EXPECT_TRUE(handle.GoTo(0.75f));
    EXPECT_FLOAT_EQ(value_, 0.75f);
    EXPECT_FALSE(handle.isPlaying());
    Run(0.5);
    EXPECT_FLOAT_EQ(value_, 0.75f);
    EXPECT_TRUE(handle.Rewind());
    EXPECT_EQ(value_, 0);
    EXPECT_FALSE(handle.isPlaying());
    // With true it goes on playing from there: 0.5 plus a quarter second gives 0.75.
    EXPECT_TRUE(handle.GoTo(0.5f, true));
    Run(0.25);
    EXPECT_FLOAT_EQ(value_, 0.75f);
    EXPECT_TRUE(handle.Restart());
    EXPECT_EQ(value_, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(value_, 0.5f);
    // A position past the end is held to the end, which also completes the tween.
    EXPECT_TRUE(handle.GoTo(5));
    EXPECT_EQ(value_, 1);
    EXPECT_FALSE(handle.Play()); // complete: refused
    // Rewind and Restart each note a "rewind"; jumping with GoTo does not.
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"rewind", "rewind", "complete"}));
}

TEST_F(TweenControl, complete_jumps_to_the_end_firing_only_the_own_complete_callback) {
    float other = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(Linear(1, 1).OnComplete(Note("nested complete")));
    sequence.AppendCallback(Note("inside"));
    sequence.Append(Linear(5, 1, &other));
    sequence.OnStepComplete(Note("step")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.5);
    EXPECT_TRUE(sequence.handle().Complete());
    EXPECT_EQ(value_, 1);
    EXPECT_EQ(other, 5); // never reached in play, set to its end all the same
    // The nested complete, the callback inside and the step callback are all skipped; only the
    // sequence's own complete and kill are noted.
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"complete", "kill"}));

    TweenHandle endless = Linear(1, 1).SetLoops(-1).handle();
    // An endless tween has no end to jump to, so it refuses and stays alive.
    EXPECT_FALSE(endless.Complete());
    EXPECT_TRUE(endless.alive());
}

TEST_F(TweenControl, kill_fires_only_the_kill_callback_and_leaves_the_values) {
    TweenHandle handle = Linear(1, 1).OnComplete(Note("complete")).OnKill(Note("kill")).handle();
    Run(0.25);
    EXPECT_TRUE(handle.Kill());
    EXPECT_FALSE(handle.Kill());
    Run(1);
    EXPECT_FLOAT_EQ(value_, 0.25f);
    // Starts from the 0.25 left by the killed tween. Kill(true) first sets the end value and runs
    // the complete callback, and only then the kill callback.
    TweenHandle completing = Linear(2, 1).OnComplete(Note("complete")).OnKill(Note("kill")).handle();
    Run(0.25);
    EXPECT_TRUE(completing.Kill(true));
    EXPECT_EQ(value_, 2);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"kill", "complete", "kill"}));
}

TEST_F(TweenControl, operations_by_id_count_what_they_affected) {
    float a = 0;
    float b = 0;
    float c = 0;
    Linear(1, 1, &a).SetId("ready3");
    Linear(1, 1, &b).SetId("ready3");
    Linear(1, 1, &c).SetId("ready4");
    Run(0.25);
    EXPECT_EQ(tweens().Pause("ready3"), 2);
    // Tweens that are already paused are not counted as affected.
    EXPECT_EQ(tweens().Pause("ready3"), 0);
    EXPECT_EQ(tweens().Play("ready3"), 2);
    // The values go back at once, without a frame in between.
    EXPECT_EQ(tweens().Restart("ready3"), 2);
    EXPECT_EQ(a, 0);
    // Completing also removes the tween, so after the two of "ready3" are killed none are left.
    EXPECT_EQ(tweens().Complete("ready4"), 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(tweens().Kill("ready3"), 2);
    EXPECT_EQ(tweens().Kill("nothing"), 0);
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenControl, kill_all_destroys_everything_and_completing_first_completes_the_finite_ones) {
    float endless = 0;
    Sequence& sequence = tweens().NewSequence();
    sequence.Append(Linear(1, 1).OnKill(Note("nested kill")));
    sequence.AppendCallback(Note("inside"));
    sequence.OnComplete(Note("sequence complete")).OnKill(Note("sequence kill"));
    Linear(1, 1, &endless).SetLoops(-1, LoopType::Yoyo).OnKill(Note("endless kill"));
    Run(0.5);
    tweens().KillAll();
    // The sequence reports before the tween nested in it, then the separate tween made later.
    // Nothing is completed, so value_ stays at the 0.5 it had reached.
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"sequence kill", "nested kill", "endless kill"}));
    EXPECT_FLOAT_EQ(value_, 0.5f);
    EXPECT_EQ(tweens().count(), 0);

    notes_.clear();
    Linear(3, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Linear(1, 1, &endless).SetLoops(-1).OnComplete(Note("endless complete")).OnKill(Note("endless kill"));
    Run(0.5);
    // The finite tween is taken to 3 and completes before its kill, while the endless one is only
    // killed.
    tweens().KillAll(true);
    EXPECT_EQ(value_, 3);
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"complete", "kill", "endless kill"}));
}

TEST_F(TweenControl, loading_a_screen_kills_every_tween) {
    Linear(1, 1).OnKill(Note("kill"));
    tweens().DelayedCall(0.5f, Note("delayed"));
    Run(0.25);
    engine_.LoadScreen("Test");
    Run(1);
    // The delayed call was due at 0.5, within the second run, so its missing note shows that it
    // was dropped along with the tween.
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"kill"});
}

TEST_F(TweenControl, kills_during_the_pass_take_effect_at_its_end) {
    float b = 0;
    float c = 0;
    TweenHandle second;
    // The callback captures second by reference because that handle is only assigned further down,
    // after this tween exists.
    TweenHandle first = Linear(1, 1)
                            .OnUpdate([&] {
                                if (now() == 0.25) {
                                    second.Kill();
                                    notes_.emplace_back("killed b", now());
                                }
                            })
                            .handle();
    second = Linear(1, 1, &b).OnKill(Note("b kill")).handle();
    Linear(1, 1, &c).OnUpdate([&] {
        if (now() == 0.25) {
            notes_.emplace_back("c update", now());
        }
    });
    Run(0.25);
    // Of the 16 frames up to 0.25 this tween gets 15, so it stops at 15/64.
    EXPECT_FLOAT_EQ(b, 0.25f - 1.0f / 64); // not advanced in the pass that killed it
    // The kill callback waits for the end of the pass, so the third tween's update is noted before
    // it.
    EXPECT_EQ(NoteNames(), (std::vector<std::string>{"killed b", "c update", "b kill"}));
    EXPECT_FALSE(second.alive());
    EXPECT_TRUE(first.alive());
}

TEST_F(TweenControl, a_tween_killing_itself_in_a_callback_runs_no_further_callbacks) {
    TweenHandle self;
    self = Linear(1, 0.5f)
               .OnStepComplete([&] {
                   // The handle reads as dead at once, even inside the tween's own callback. The
                   // step and the completion fall on the same frame, so "complete" would follow if
                   // the kill did not stop it.
                   self.Kill();
                   EXPECT_FALSE(self.alive());
               })
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"))
               .handle();
    Run(1);
    EXPECT_EQ(NoteNames(), std::vector<std::string>{"kill"});
}

TEST_F(TweenControl, a_tween_made_during_the_pass_first_advances_in_the_next_one) {
    float made = 0;
    Linear(1, 0.25f).OnComplete([&] { Linear(1, 1, &made).OnStart(Note("made starts")); });
    Run(0.25);
    // The new tween is made in the very pass that reaches 0.25 and must not move in it; its start
    // is noted one frame later.
    EXPECT_EQ(made, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(made, 1.0f / 64);
    EXPECT_EQ(notes_, (std::vector<std::pair<std::string, double>>{{"made starts", 0.25 + kFrame}}));
}

TEST_F(TweenControl, a_stale_handle_stays_inert) {
    TweenHandle old = Linear(1, 0.25f).handle();
    Run(0.5);
    EXPECT_FALSE(old.alive());
    TweenHandle fresh = Linear(2, 1).handle(); // may reuse the slot
    // Even if the new tween took over the old one's slot, the old handle must not be able to act
    // on it.
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(old.Pause());
    EXPECT_FALSE(old.Complete());
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(fresh.alive());
    EXPECT_FALSE(fresh == old);
    EXPECT_FALSE(TweenHandle().alive());
}

TEST_F(TweenControl, capacity_changes_no_behaviour) {
    // Runs twice on the same fixture, so it clears the notes and the value and makes the times
    // relative to its own start. Three loops of half a second end at 1.5, so two seconds finish
    // everything and leave nothing over for the second run.
    const auto scenario = [this] {
        notes_.clear();
        value_ = 0;
        const double start = now();
        Sequence& sequence = tweens().NewSequence();
        sequence.Append(Linear(1, 0.5f).SetLoops(3, LoopType::Yoyo).OnStepComplete(Note("step")));
        sequence.AppendCallback(Note("end"));
        tweens().DelayedCall(0.75f, Note("delayed"));
        Run(2);
        for (auto& note : notes_) {
            note.second -= start;
        }
        return std::make_pair(notes_, value_);
    };
    const auto without = scenario();
    tweens().SetCapacity(1775, 350);
    EXPECT_EQ(scenario(), without);
}

} // namespace
} // namespace engine::tween
