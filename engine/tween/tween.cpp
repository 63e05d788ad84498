/*
 * Turns time into a playhead, made of a position in the loop and a count of completed loops, and
 * reports what the move did. Advance adds a time step after the delay, MoveToElapsed takes an
 * absolute time, and both end in MoveTo. That one starts the tween if needed, stores the playhead,
 * has the subclass write its values through Apply, then fires the callbacks. A true result from
 * any of the three tells the caller that the tween must die.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

Tween::Tween(TweenManager& manager, float duration, Ease ease)
    : manager_(manager), duration_(std::max(0.0f, duration)), ease_(ease) {}

Tween::~Tween() = default;

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    return *this;
}

// Does nothing once locked: a sequence has by then placed its items by their delay and full
// duration, which a later change would contradict.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!locked_) {
        loops_ = loops < 0 ? -1 : std::max(1, loops);
        loopType_ = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!locked_) {
        delay_ = std::max(0.0f, seconds);
        elapsedDelay_ = 0;
        delayDone_ = delay_ <= 0;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (!locked_) {
        autoKill_ = autoKill;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!locked_ && AcceptsRelative()) {
        relative_ = relative;
    }
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnPlay(Callback callback) {
    onPlay_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnPause(Callback callback) {
    onPause_ = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(Callback callback) {
    onRewind_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

TweenHandle Tween::handle() const {
    return manager_.HandleOf(*this);
}

bool Tween::HasCallbacks() const {
    return onStart_ || onPlay_ || onUpdate_ || onStepComplete_ || onComplete_ || onPause_ || onRewind_ || onKill_;
}

float Tween::fullDuration() const {
    return infinite() ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

// With a duration of 1, position 0.3 after 1 loop is on the way back, position 1 after 1 loop is
// the end of the forward loop, and position 1 after 2 loops is the end of the backward one.
bool Tween::PlaysBackward() const {
    if (loopType_ != LoopType::Yoyo || loops_ == 1) {
        return false;
    }
    // The end of a loop is stored as position = duration with the loop already counted.
    return position_ < duration_ ? completedLoops_ % 2 != 0 : completedLoops_ % 2 == 0;
}

float Tween::EasedProgress() const {
    const bool backward = PlaysBackward();
    // Without a length there is no fraction to ease, so the value jumps to the end of its
    // direction.
    if (duration_ <= 0) {
        return backward ? 0.0f : 1.0f;
    }
    const float at = backward ? duration_ - position_ : position_;
    return Evaluate(ease_, at / duration_, overshoot_);
}

void Tween::Fire(const Callback& callback) {
    if (callback) {
        manager_.Invoke(callback);
    }
}

bool Tween::EnsureStarted() {
    if (started_) {
        return true;
    }
    started_ = true;
    locked_ = true;
    return Startup();
}

bool Tween::Advance(float seconds) {
    locked_ = true;
    if (!delayDone_) {
        elapsedDelay_ += seconds;
        // A step that lands exactly on the delay still waits; the play begins with the next one.
        if (elapsedDelay_ <= delay_) {
            return false;
        }
        // The part of the step beyond the delay is played at once: with a delay of 0.5, 0.4 waited
        // and a step of 0.25, the tween moves by 0.15.
        seconds = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayDone_ = true;
        if (playedOnce_) {
            // A restart waited through its delay again: this is where it resumes.
            Fire(onPlay_);
            if (killed_) {
                return true;
            }
        }
    }
    if (!EnsureStarted()) {
        return true;
    }
    // Avoids dividing by zero below: a finite tween finishes all its loops in this step, an
    // endless one counts one loop per step.
    if (duration_ <= 0) {
        return MoveTo(0, infinite() ? completedLoops_ + 1 : loops_, Move::Play);
    }
    // The end of a loop is the start of the next one.
    double at = position_ >= duration_ && completedLoops_ > 0 ? 0.0 : position_;
    at += seconds;
    int loops = completedLoops_;
    // With a duration of 1, a step of 2.5 from 0.8 reaches 3.3: three loops and a position of 0.3.
    // If only 2 loops exist, 2 are counted and the tween rests at its end.
    const double cycles = std::floor(at / duration_);
    if (cycles >= 1) {
        const int left = infinite() ? INT_MAX - loops : loops_ - loops;
        // Limited while still a double, because converting one too large for an int is undefined.
        const int crossed = static_cast<int>(std::min(cycles, static_cast<double>(left)));
        loops += crossed;
        at -= static_cast<double>(crossed) * duration_;
    }
    float toPosition = std::clamp(static_cast<float>(at), 0.0f, duration_);
    if (!infinite() && loops >= loops_) {
        loops = loops_;
        toPosition = duration_;
    }
    return MoveTo(toPosition, loops, Move::Play);
}

bool Tween::MoveToElapsed(float elapsed, Move move) {
    delayDone_ = true;
    elapsedDelay_ = delay_;
    elapsed = std::max(0.0f, elapsed);
    if (duration_ <= 0) {
        return MoveTo(0, infinite() ? 1 : loops_, move);
    }
    if (!infinite() && elapsed >= fullDuration()) {
        return MoveTo(duration_, loops_, move);
    }
    if (elapsed < duration_) {
        return MoveTo(elapsed, 0, move); // within the first loop, the common case inside sequences
    }
    const double cycles = std::floor(static_cast<double>(elapsed) / duration_);
    // One below INT_MAX leaves room for the increment under it.
    int loops = static_cast<int>(std::min(cycles, static_cast<double>(INT_MAX - 1)));
    auto position = static_cast<float>(static_cast<double>(elapsed) - static_cast<double>(loops) * duration_);
    if (position >= duration_) {
        position = 0; // rounding left a whole loop over
        ++loops;
    }
    // With a duration of 2, a time of 5 gives 2 loops and position 1. A time of 4 gives 2 loops
    // and position 0, which MoveTo stores as the end of the second loop.
    return MoveTo(std::max(0.0f, position), loops, move);
}

bool Tween::MoveTo(float position, int completedLoops, Move move) {
    if (!EnsureStarted()) {
        return true;
    }
    const uint32_t moveCount = moveCount_;
    // A callback may kill the tween or move it elsewhere (restart, complete…): then nothing more of this move runs.
    const auto interrupted = [&] { return killed_ || moveCount != moveCount_; };
    const auto fire = [&](const Callback& callback) {
        Fire(callback);
        return interrupted();
    };
    // Forced and silent moves leave this for later, so OnStart still fires at the first real play.
    if (move == Move::Play && !playedOnce_) {
        playedOnce_ = true;
        if (fire(onStart_) || fire(onPlay_)) {
            return killed_;
        }
    }
    // The old state is kept because the conditions below report changes: a tween already at its
    // start or already complete does not announce it again.
    const float previousPosition = position_;
    const int previousLoops = completedLoops_;
    const bool wasRewound = previousPosition <= 0 && previousLoops <= 0;
    const bool wasComplete = complete_;
    completedLoops_ = completedLoops;
    complete_ = !infinite() && completedLoops_ >= loops_;
    // Steps are not counted while a yoyo sequence moves the tween backwards.
    const int newSteps = move == Move::Play && !backwards_ ? std::max(0, completedLoops_ - previousLoops) : 0;
    position_ = std::min(position, duration_);
    if (position_ <= 0) {
        position_ = completedLoops_ > 0 || complete_ ? duration_ : 0;
    }
    const bool wasPlaying = playing_;
    // Cleared before any of the callbacks below, so one that sets the tween playing again is not
    // overruled.
    if (complete_) {
        playing_ = false;
    }
    // The values are written before OnUpdate and the callbacks after it, so those see the new
    // state. When the target is gone, none of them fires.
    if (Apply(previousPosition, previousLoops, move)) {
        return true;
    }
    if (interrupted()) {
        return killed_;
    }
    if (move == Move::Play && fire(onUpdate_)) {
        return killed_;
    }
    if (move != Move::Silent && position_ <= 0 && completedLoops_ <= 0 && !wasRewound && fire(onRewind_)) {
        return killed_;
    }
    // A step across three loops fires this three times, all after the single OnUpdate and before
    // OnComplete.
    for (int i = 0; i < newSteps; ++i) {
        if (fire(onStepComplete_)) {
            return killed_;
        }
    }
    if (move != Move::Silent && complete_ && !wasComplete && fire(onComplete_)) {
        return killed_;
    }
    // Reached when a tween that is kept after completing comes to rest; one with auto-kill dies
    // instead.
    if (move == Move::Play && wasPlaying && !playing_ && !autoKill_ && fire(onPause_)) {
        return killed_;
    }
    return autoKill_ && complete_;
}

} // namespace engine::tween
