#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::tween {

/// A timeline of tweens, intervals and callbacks, played as one tween (linear ease by default).
///
/// It keeps a duration D and a last insertion time L (the start of the last item added). A tween placed in it
/// gives up its delay (which becomes part of its placement), its auto-kill and its own control; endless loops become
/// 2147483647 loops. Items can be added only until the sequence first advances (or is forced to a time).
///
/// While playing from a to b, a callback at p fires when a < p <= b (at p = 0: on the first advance); a nested
/// tween starts only when the playhead reaches it and is set exactly to its end once passed. A yoyo sequence plays
/// its timeline backwards on odd loops, firing the callbacks it crosses; a restarting one rewinds everything silently
/// at each loop.
class Sequence final : public Tween {
public:
    /// At D (+ its delay).
    Sequence& Append(Tween& tween);
    /// At L (+ its delay): beside the last item added.
    Sequence& Join(Tween& tween);
    /// At `seconds` (+ its delay).
    Sequence& Insert(float seconds, Tween& tween);
    /// Shifts everything later by its delay + length and places it first.
    Sequence& Prepend(Tween& tween);
    Sequence& AppendInterval(float seconds);
    /// Shifts everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    /// At D.
    Sequence& AppendCallback(Callback callback);
    /// At 0, shifting nothing.
    Sequence& PrependCallback(Callback callback);
    /// At L.
    Sequence& JoinCallback(Callback callback);
    Sequence& InsertCallback(float seconds, Callback callback);

private:
    friend class TweenManager;

    struct Item {
        float start;
        float end;
        std::unique_ptr<Tween> tween; ///< Empty for a callback.
        Callback callback;
    };

    explicit Sequence(TweenManager& manager);

    bool Startup() override;
    bool Apply(float previousPosition, int previousLoops, Move move) override;
    bool AcceptsRelative() const override { return false; }
    void KillNested() override;

    bool Editable();
    /// Takes the tween from the manager's list; nullptr when it cannot join.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Place(std::unique_ptr<Tween> tween, float at);
    void PlaceCallback(Callback callback, float at);
    void Shift(float seconds);

    int CycleOf(float position, int completedLoops) const;
    bool Backward(int cycle) const { return loopType_ == LoopType::Yoyo && cycle % 2 != 0; }
    /// The timeline time of a playhead position in a loop, through the sequence's ease.
    float TimelineAt(float position, int cycle) const;
    /// Moves the timeline from `from` to `to`, visiting items in order; true when the sequence must die.
    bool Sweep(float from, float to, Move move, bool firesAtZero);
    bool SweepForward(float from, float to, Move move, bool firesAtZero);
    bool SweepBackward(float from, float to, Move move);
    /// Drops an item whose target is gone; true when that leaves the sequence with nothing to do.
    bool RemoveFailed(size_t index);

    std::vector<Item> items_;
    float lastInsert_ = 0;
};

} // namespace engine::tween
