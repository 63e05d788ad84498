/*
 * Builds a timeline of items and plays it by moving a playhead across them. While building, Adopt
 * takes a tween over from the manager and Place or PlaceCallback lists it, with duration_ and
 * lastInsert_ deciding where the next item goes. The first move sorts the list in Startup and
 * closes the building. From then on MoveTo of the base class calls Apply, which turns loop
 * positions into timeline times and sweeps from the old one to the new, moving nested tweens
 * directly instead of through Advance. A true result travels back up and ends the sequence.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

Sequence::Sequence(TweenManager& manager) : Tween(manager, 0, Ease::Linear) {}

bool Sequence::Editable() {
    if (locked() || killed_) {
        Log::Warning("a sequence is built before it first plays: item ignored");
        return false;
    }
    return true;
}

// The tween's fields change only after the last check and the release, so a refused tween keeps
// its delay, loops and auto-kill.
std::unique_ptr<Tween> Sequence::Adopt(Tween& tween) {
    if (!Editable()) {
        return nullptr;
    }
    if (&tween == this || tween.parent_ != nullptr || tween.locked_ || tween.killed_ || &tween.manager_ != &manager_) {
        Log::Warning("a tween joins one sequence only, before it plays: tween ignored");
        return nullptr;
    }
    std::unique_ptr<Tween> owned = manager_.Release(tween);
    if (!owned) {
        return nullptr;
    }
    // An endless tween would give its item an infinite end and the sequence an infinite duration_;
    // INT_MAX loops of a 1 second tween stay finite, at about 2.1e9 seconds.
    if (tween.infinite()) {
        tween.loops_ = INT_MAX;
        Log::Warning("an endless loop inside a sequence plays 2147483647 loops");
    }
    tween.parent_ = this;
    // A finished item must stay in the list, to be rewound or played again by the next loop. With
    // auto-kill off, a true result from moving it means that it failed or was killed, never that
    // it merely completed.
    tween.autoKill_ = false;
    tween.locked_ = true;
    // Also keeps MoveTo from firing OnPause when the item reaches its end.
    tween.playing_ = false;
    return owned;
}

// The delay moves into the start and is then cleared, so it is not waited for twice. At 2 with a
// delay of 0.5 and two loops of 1 second, the item spans 2.5 to 4.5, and a Join after it begins at
// 2.5.
void Sequence::Place(std::unique_ptr<Tween> tween, float at) {
    const float start = std::max(0.0f, at) + tween->delay_;
    tween->delay_ = 0;
    tween->elapsedDelay_ = 0;
    tween->delayDone_ = true;
    const float end = start + tween->fullDuration();
    lastInsert_ = start;
    duration_ = std::max(duration_, end);
    items_.push_back({start, end, std::move(tween), {}});
}

// Leaves duration_ and lastInsert_ alone: callers keep `at` within the duration and set the
// insertion time themselves.
void Sequence::PlaceCallback(Callback callback, float at) {
    items_.push_back({at, at, nullptr, std::move(callback)});
}

void Sequence::Shift(float seconds) {
    for (Item& item : items_) {
        item.start += seconds;
        item.end += seconds;
    }
    duration_ += seconds;
}

Sequence& Sequence::Append(Tween& tween) {
    if (auto owned = Adopt(tween)) {
        Place(std::move(owned), duration_);
    }
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    if (auto owned = Adopt(tween)) {
        Place(std::move(owned), lastInsert_);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& tween) {
    if (auto owned = Adopt(tween)) {
        Place(std::move(owned), seconds);
    }
    return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
    if (auto owned = Adopt(tween)) {
        // The shift comes first, so the new item is not moved itself, and while delay_ is still
        // set, since Place clears it. Before a 3 second timeline, a 1 second tween delayed by 0.5
        // shifts the rest by 1.5 and plays from 0.5 to 1.5.
        Shift(owned->delay_ + owned->fullDuration());
        Place(std::move(owned), 0);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable()) {
        // A Join after an interval starts together with the gap: after a 2 second tween and an
        // interval of 1, it lands at 2 while Append lands at 3.
        lastInsert_ = duration_;
        duration_ += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Editable()) {
        Shift(std::max(0.0f, seconds));
        lastInsert_ = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (Editable()) {
        lastInsert_ = duration_;
        PlaceCallback(std::move(callback), duration_);
    }
    return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
    if (Editable()) {
        lastInsert_ = 0;
        // Goes to the back of the list, so the stable sort leaves it behind items at 0 that were
        // added earlier.
        PlaceCallback(std::move(callback), 0);
    }
    return *this;
}

Sequence& Sequence::JoinCallback(Callback callback) {
    if (Editable()) {
        PlaceCallback(std::move(callback), lastInsert_);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
    if (Editable()) {
        seconds = std::max(0.0f, seconds);
        lastInsert_ = seconds;
        duration_ = std::max(duration_, seconds);
        PlaceCallback(std::move(callback), seconds);
    }
    return *this;
}

// SweepForward relies on this order to stop at the first item past its target.
bool Sequence::Startup() {
    // Items at equal times keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    // Nothing to play and nobody to tell: the sequence is dropped.
    return !items_.empty() || HasCallbacks();
}

void Sequence::KillNested() {
    for (Item& item : items_) {
        if (item.tween) {
            manager_.Despawn(*item.tween);
        }
    }
}

// The end of a loop is stored with that loop already counted, but still belongs to it. With a
// duration of 2, position 2 after 1 loop is cycle 0, and position 0.5 after 1 loop is cycle 1.
int Sequence::CycleOf(float position, int completedLoops) const {
    return position >= duration_ && completedLoops > 0 ? completedLoops - 1 : completedLoops;
}

float Sequence::TimelineAt(float position, int cycle) const {
    // Mirrored before easing, so a backward loop retraces the eased forward one: in a duration of
    // 4, position 1 reads the curve at 3.
    const float at = Backward(cycle) ? duration_ - position : position;
    if (ease_ == Ease::Linear || duration_ <= 0) {
        return at;
    }
    return duration_ * Evaluate(ease_, at / duration_, overshoot_);
}

bool Sequence::Apply(float previousPosition, int previousLoops, Move move) {
    const int fromCycle = CycleOf(previousPosition, previousLoops);
    const int toCycle = CycleOf(position_, completedLoops_);
    float from = TimelineAt(previousPosition, fromCycle);
    const float to = TimelineAt(position_, toCycle);
    // A forced move goes straight to its target in one silent sweep, without replaying the loops
    // between.
    if (move != Move::Play) {
        return Sweep(from, to, Move::Silent, false);
    }
    // Callbacks at 0 fire when a forward loop begins, except where a yoyo just came back through them.
    const auto firesAtZero = [this](int cycle, float at) {
        return at <= 0 && (loopType_ != LoopType::Yoyo || cycle == 0);
    };
    const uint32_t moveCount = moveCount_;
    // One frame may span several loops: each is played to its end in turn.
    for (int cycle = fromCycle; cycle < toCycle; ++cycle) {
        const float end = Backward(cycle) ? 0.0f : duration_;
        if (Sweep(from, end, Move::Play, firesAtZero(cycle, from))) {
            return true;
        }
        if (killed_ || moveCount != moveCount_) {
            return false;
        }
        if (loopType_ == LoopType::Yoyo) {
            from = end;
        } else {
            // Takes the nested tweens back to their start before the next loop. Going from 1.5 in
            // cycle 0 to 0.5 in cycle 2 of a 2 second timeline sweeps 1.5 to 2, back to 0, 0 to 2,
            // back to 0, then 0 to 0.5.
            if (Sweep(duration_, 0, Move::Silent, false)) {
                return true;
            }
            from = 0;
        }
    }
    return Sweep(from, to, Move::Play, firesAtZero(toCycle, from));
}

// Equal times count as forward, so a move that stays at 0 can still fire the callbacks there.
bool Sequence::Sweep(float from, float to, Move move, bool firesAtZero) {
    return to >= from ? SweepForward(from, to, move, firesAtZero) : SweepBackward(from, to, move);
}

bool Sequence::SweepForward(float from, float to, Move move, bool firesAtZero) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (killed_) {
            return true;
        }
        Item& item = items_[i];
        if (item.start > to) {
            break;
        }
        if (!item.tween) {
            const bool crossed = from < item.start || (item.start <= 0 && firesAtZero);
            if (move == Move::Play && crossed) {
                Fire(item.callback);
            }
            continue;
        }
        // Items that ended by `from` have been played. One at 0 with no length ends at 0 too, so
        // it is skipped only once `from` is past it.
        if (item.start > 0 ? item.end <= from : item.end < from) {
            continue;
        }
        Tween& tween = *item.tween;
        tween.backwards_ = false;
        // A passed tween lands exactly on its end, however far the frame overshoots.
        const bool failed = to >= item.end ? tween.MoveTo(tween.duration_, tween.loops_, move)
                                           : tween.MoveToElapsed(to - item.start, move);
        if (failed) {
            if (RemoveFailed(i)) {
                return true;
            }
            // The next item slid into this index. At 0 the unsigned index wraps round and the
            // loop's increment brings it back to 0.
            --i;
        }
    }
    return killed_;
}

// Goes from last to first, so where two tweens drive one value, the earlier one writes last and
// its value stands.
bool Sequence::SweepBackward(float from, float to, Move move) {
    for (size_t i = items_.size(); i-- > 0;) {
        if (killed_) {
            return true;
        }
        if (i >= items_.size()) {
            continue; // a callback changed the timeline under us
        }
        Item& item = items_[i];
        if (item.end < to || item.start > from) {
            continue;
        }
        if (!item.tween) {
            // The bounds mirror the forward ones, so a turn does not fire twice: after arriving at
            // 2, going back to 1 skips a callback at 2 and fires one at 1.
            if (move == Move::Play && item.start >= to && item.start < from) {
                Fire(item.callback);
            }
            continue;
        }
        Tween& tween = *item.tween;
        if (!tween.started_) {
            continue; // never reached: nothing to take back
        }
        tween.backwards_ = true;
        if (tween.MoveToElapsed(std::max(0.0f, to - item.start), move) && RemoveFailed(i)) {
            return true;
        }
    }
    return killed_;
}

// With callbacks of its own the sequence outlives its last item, and duration_ is kept, so their
// timing does not change. The tween is moved out before the erase, which would otherwise destroy
// it instead of letting Discard have it.
bool Sequence::RemoveFailed(size_t index) {
    if (items_.size() == 1 && !HasCallbacks()) {
        return true;
    }
    std::unique_ptr<Tween> failed = std::move(items_[index].tween);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    manager_.Discard(std::move(failed));
    return false;
}

} // namespace engine::tween
