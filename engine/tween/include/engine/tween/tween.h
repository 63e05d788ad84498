#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/ease.h"

namespace engine::tween {

class TweenManager;
class TweenHandle;

using Callback = std::function<void()>;

/// How a looping tween plays its next loop.
enum class LoopType {
    Restart,     ///< Jumps back to the start value.
    Yoyo,        ///< Plays the loop backwards, an exact time-reversal of the forward loop.
    Incremental, ///< Starts the next loop where the previous one ended (tweens only; sequences restart).
};

/// Something that plays over time: a value tween, a punch or shake, or a sequence.
///
/// The manager owns every tween and frees it when it dies. Configure a tween fluently right where it is created,
/// before it first advances, and keep a TweenHandle (never the reference) to control it later:
///
///     tweens.Scale(finger, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId("loop");
///
/// Callbacks run on the frame thread. An exception thrown by a callback is logged as a warning and the tween goes on.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// A name for the operations by id of the manager (case-sensitive; only tweens outside sequences match).
    Tween& SetId(std::string id);
    /// Out-quad for tweens, linear for sequences unless set. The overshoot applies to OutBack and OutElastic.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot);
    /// Plays `loops` times in total: 0 counts as 1, -1 (or below) loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Waits this long before the start; a start value is read only when the delay is over.
    Tween& SetDelay(float seconds);
    /// Real time: advances by wall time, unaffected by the time scale. Off by default (game time).
    Tween& SetRealTime(bool realTime = true);
    /// On by default: a finished tween is killed in the same pass.
    Tween& SetAutoKill(bool autoKill);
    /// The end value is an offset from the start value read at start-up.
    Tween& SetRelative(bool relative = true);

    /// The first advance, once.
    Tween& OnStart(Callback callback);
    /// The first advance and every later resume.
    Tween& OnPlay(Callback callback);
    /// Every advance.
    Tween& OnUpdate(Callback callback);
    /// The end of every loop.
    Tween& OnStepComplete(Callback callback);
    /// The end of the last loop; also when completed by force.
    Tween& OnComplete(Callback callback);
    /// When it stops playing without completing.
    Tween& OnPause(Callback callback);
    /// When a rewind brings it back to its start.
    Tween& OnRewind(Callback callback);
    /// When it is destroyed, whatever the cause.
    Tween& OnKill(Callback callback);

    /// A weak handle that stays safe to use after the tween died.
    TweenHandle handle() const;

    const std::string& id() const { return id_; }
    /// The length of one loop, in seconds.
    float duration() const { return duration_; }
    /// The loop count in force: -1 for endless.
    int loops() const { return loops_; }
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    /// Inside a sequence: the sequence controls it, it cannot be controlled on its own.
    bool isNested() const { return parent_ != nullptr; }

protected:
    /// How a move of the playhead reports itself.
    enum class Move {
        Play,   ///< Real play: every callback fires.
        Forced, ///< Go-to, rewind, restart, complete: only the tween's own complete and rewind callbacks fire.
        Silent, ///< Nested items moved by a forced move of their sequence: nothing fires.
    };

    Tween(TweenManager& manager, float duration, Ease ease);

    /// Reads the start values when the tween first advances; false when its target is gone.
    virtual bool Startup() = 0;
    /// Writes the values of the current position (update of normalised time); true when the target is gone.
    virtual bool Apply(float previousPosition, int previousLoops, Move move) = 0;
    virtual bool AcceptsRelative() const { return true; }
    /// Kills the tweens it holds (sequences).
    virtual void KillNested() {}

    /// Ease of the current position, mirrored in time on the backward half of a yoyo.
    float EasedProgress() const;
    /// On an odd loop of a yoyo, where the tween plays backwards.
    bool PlaysBackward() const;
    /// Settings and building are closed once the tween first advances or joins a sequence.
    bool locked() const { return locked_; }
    bool infinite() const { return loops_ < 0; }
    /// The whole play time: duration × loops (infinity when endless).
    float fullDuration() const;
    /// Runs a callback unless empty; exceptions are logged.
    void Fire(const Callback& callback);

    TweenManager& manager_;
    float duration_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float overshoot_ = kDefaultOvershoot;
    bool relative_ = false;
    float position_ = 0;
    int completedLoops_ = 0;
    bool complete_ = false;
    bool killed_ = false;
    /// Counts forced moves, so a play pass sees when a callback moved the tween elsewhere.
    uint32_t moveCount_ = 0;

private:
    friend class TweenManager;
    friend class Sequence;

    /// step(dt) of a tween outside a sequence: delay, start-up, loop stepping; true when the tween must die.
    bool Advance(float seconds);
    /// Places the playhead and fires what the move asks for; true when the tween must die.
    bool MoveTo(float position, int completedLoops, Move move);
    /// Places the playhead at a time from the start (all loops); true when the tween must die.
    bool MoveToElapsed(float elapsed, Move move);
    bool EnsureStarted();
    bool HasCallbacks() const;

    uint32_t slot_ = 0;
    std::string id_;
    float delay_ = 0;
    float elapsedDelay_ = 0;
    bool delayDone_ = true;
    bool realTime_ = false;
    bool autoKill_ = true;
    bool locked_ = false;
    bool started_ = false;
    bool playedOnce_ = false;
    bool playing_ = true;
    /// Moved backwards by a yoyo sequence.
    bool backwards_ = false;
    bool despawned_ = false;
    Tween* parent_ = nullptr;

    Callback onStart_;
    Callback onPlay_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
    Callback onPause_;
    Callback onRewind_;
    Callback onKill_;
};

} // namespace engine::tween
