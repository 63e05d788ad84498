/*
 * Stores tweens and sequences, advances them on each Update and carries out playback commands on
 * one tween or on those sharing an id. Killing takes two stages: MarkKilled only flags a tween,
 * then Settle fires its kill callback through Despawn and frees it. Settle runs when the outermost
 * Busy scope closes, so loops over active_ can run callbacks without elements being erased beneath
 * them. Handles name a slot and a generation, which Resolve checks against slots_. Playback
 * commands refuse killed tweens and tweens that have a parent.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::tween {
namespace {

// Steps shorter than this are skipped entirely, callbacks included.
constexpr float kSmallestStep = 1e-6f;

} // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager::Busy::Busy(TweenManager& manager) : manager_(manager) {
    ++manager_.busy_;
}

TweenManager::Busy::~Busy() {
    if (--manager_.busy_ == 0) {
        manager_.Settle();
    }
}

void TweenManager::KeepTween(std::unique_ptr<Tween> tween) {
    uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[index].tween = tween.get();
    tween->slot_ = index;
    active_.push_back(std::move(tween));
}

TweenHandle TweenManager::HandleOf(const Tween& tween) {
    // A despawned tween's slot may already belong to another tween, so it gets an empty handle.
    if (tween.despawned_) {
        return {};
    }
    return {this, tween.slot_, slots_[tween.slot_].generation};
}

// A handle to slot 3 at generation 4 stops resolving once Despawn raises the slot to 5, whichever
// tween takes the slot next. A tween killed but not yet despawned also resolves to null.
Tween* TweenManager::Resolve(const TweenHandle& handle) const {
    if (handle.slot_ >= slots_.size() || slots_[handle.slot_].generation != handle.generation_) {
        return nullptr;
    }
    Tween* tween = slots_[handle.slot_].tween;
    return tween != nullptr && !tween->killed_ ? tween : nullptr;
}

// Hands ownership to the caller but leaves the slot alone, so existing handles still resolve. The
// null left in active_ is why loops over it test for null. Returns null when the tween is not in
// the list.
std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    // A tween usually joins its sequence right after it was made, at the end of the list.
    for (size_t i = active_.size(); i-- > 0;) {
        if (active_[i].get() == &tween) {
            needsSettling_ = true; // the hole left behind is compacted away
            return std::move(active_[i]);
        }
    }
    return nullptr;
}

void TweenManager::MarkKilled(Tween& tween) {
    if (!tween.killed_) {
        tween.killed_ = true;
        tween.playing_ = false;
        needsSettling_ = true;
    }
}

// Flags and slot are updated before the kill callback runs, so the callback finds the handle
// already dead and a second Despawn returns at once. The object itself is not destroyed here.
void TweenManager::Despawn(Tween& tween) {
    if (tween.despawned_) {
        return;
    }
    tween.despawned_ = true;
    tween.killed_ = true;
    tween.playing_ = false;
    Slot& slot = slots_[tween.slot_];
    slot.tween = nullptr;
    ++slot.generation; // stale handles stay inert, even once the slot is reused
    freeSlots_.push_back(tween.slot_);
    tween.Fire(tween.onKill_);
    tween.KillNested();
}

// Despawns the tween now but keeps the object until Settle, since code further up the stack may
// still be using it.
void TweenManager::Discard(std::unique_ptr<Tween> tween) {
    Despawn(*tween);
    discarded_.push_back(std::move(tween));
    needsSettling_ = true;
}

void TweenManager::Settle() {
    ++busy_; // kills asked for by kill callbacks are handled in the next round of this loop
    while (needsSettling_) {
        // Cleared before the sweep, so a kill requested during it raises the flag again and brings
        // another round.
        needsSettling_ = false;
        for (size_t i = 0; i < active_.size(); ++i) {
            // The raw pointer stays good even if a kill callback adds tweens and active_
            // reallocates, as the tweens live on the heap.
            Tween* tween = active_[i].get();
            if (tween != nullptr && tween->killed_) {
                Despawn(*tween);
            }
        }
        std::erase_if(active_, [](const std::unique_ptr<Tween>& tween) { return !tween || tween->despawned_; });
        discarded_.clear();
    }
    --busy_;
}

void TweenManager::Invoke(const Callback& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Warning(std::string("a tween callback failed: ") + error.what());
    } catch (...) {
        Log::Warning("a tween callback failed");
    }
}

void TweenManager::Update(float scaledSeconds, float realSeconds) {
    Busy busy(*this);
    // Tweens made during the pass first advance in the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = active_[i].get();
        if (tween == nullptr || tween->killed_ || !tween->playing_) {
            continue;
        }
        const float seconds = tween->realTime_ ? realSeconds : scaledSeconds;
        if (std::abs(seconds) < kSmallestStep) {
            continue;
        }
        if (tween->Advance(seconds)) {
            MarkKilled(*tween);
        }
    }
}

// Completion is a separate first pass, so its callbacks run before the second pass flags whatever
// is left. Both loops reread the size and so reach tweens made by those callbacks. Infinite tweens
// are killed without completing.
void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    if (complete) {
        for (size_t i = 0; i < active_.size(); ++i) {
            if (Tween* tween = active_[i].get(); tween != nullptr && !tween->killed_) {
                CompleteTween(*tween);
            }
        }
    }
    for (size_t i = 0; i < active_.size(); ++i) {
        if (Tween* tween = active_[i].get()) {
            MarkKilled(*tween);
        }
    }
}

// Room is made for at least as many tweens as sequences: 10 tweens and 20 sequences reserve 20 +
// 20 = 40 places. Negative counts act as zero.
void TweenManager::SetCapacity(int tweens, int sequences) {
    sequences = std::max(0, sequences);
    tweens = std::max(tweens, sequences);
    const auto total = static_cast<size_t>(tweens) + static_cast<size_t>(sequences);
    active_.reserve(total);
    slots_.reserve(total);
    freeSlots_.reserve(total);
}

int TweenManager::count() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const std::unique_ptr<Tween>& tween) {
        return tween != nullptr && !tween->killed_;
    }));
}

Sequence& TweenManager::NewSequence() {
    return Keep(std::unique_ptr<Sequence>(new Sequence(*this)));
}

Sequence& TweenManager::DelayedCall(float seconds, Callback action, bool realTime) {
    Sequence& call = NewSequence();
    call.AppendInterval(seconds);
    // Forced completion does not fire step-complete, so kill-all-with-complete never runs the action.
    call.OnStepComplete(std::move(action));
    call.SetRealTime(realTime);
    return call;
}

// Counts the tweens for which op returned true. The size is read once, so tweens added by
// callbacks during the pass are not visited.
template <typename Op> int TweenManager::ForEachWithId(std::string_view id, Op op) {
    Busy busy(*this);
    int affected = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = active_[i].get();
        if (tween != nullptr && !tween->killed_ && tween->id_ == id && op(*tween)) {
            ++affected;
        }
    }
    return affected;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return ForEachWithId(id, [this, complete](Tween& tween) { return KillTween(tween, complete); });
}

int TweenManager::Pause(std::string_view id) {
    return ForEachWithId(id, [this](Tween& tween) { return PauseTween(tween); });
}

int TweenManager::Play(std::string_view id) {
    return ForEachWithId(id, [this](Tween& tween) { return PlayTween(tween); });
}

int TweenManager::Restart(std::string_view id) {
    return ForEachWithId(id, [this](Tween& tween) { return RestartTween(tween); });
}

int TweenManager::Complete(std::string_view id) {
    return ForEachWithId(id, [this](Tween& tween) { return CompleteTween(tween); });
}

bool TweenManager::PauseTween(Tween& tween) {
    if (tween.parent_ != nullptr || tween.killed_ || !tween.playing_) {
        return false;
    }
    tween.playing_ = false;
    tween.Fire(tween.onPause_);
    return true;
}

bool TweenManager::PlayTween(Tween& tween) {
    if (tween.parent_ != nullptr || tween.killed_ || tween.playing_ || tween.complete_) {
        return false;
    }
    tween.playing_ = true;
    // Before its first advance the play callback comes with that advance.
    if (tween.playedOnce_ && tween.delayDone_) {
        tween.Fire(tween.onPlay_);
    }
    return true;
}

// Returns whether anything was rewound. A delayed tween gets its whole delay back, and one that
// has not started is still moved to 0, which counts as a rewind.
bool TweenManager::RewindTween(Tween& tween, bool firePause) {
    if (tween.parent_ != nullptr || tween.killed_) {
        return false;
    }
    const bool wasPlaying = tween.playing_;
    tween.playing_ = false;
    bool rewound = false;
    if (tween.delay_ > 0) {
        rewound = tween.elapsedDelay_ > 0;
        tween.elapsedDelay_ = 0;
        tween.delayDone_ = false;
    }
    if (tween.position_ > 0 || tween.completedLoops_ > 0 || !tween.started_) {
        rewound = true;
        ++tween.moveCount_;
        if (tween.MoveTo(0, 0, Tween::Move::Forced)) {
            MarkKilled(tween);
            return true;
        }
    }
    if (firePause && wasPlaying) {
        tween.Fire(tween.onPause_);
    }
    return rewound;
}

bool TweenManager::RestartTween(Tween& tween) {
    if (tween.parent_ != nullptr || tween.killed_) {
        return false;
    }
    // Read before RewindTween, which clears playing_.
    const bool wasPaused = !tween.playing_;
    RewindTween(tween, false);
    if (tween.killed_) {
        return true;
    }
    tween.playing_ = true;
    // A delayed tween is waiting again at this point, so its play callback does not fire yet.
    if (wasPaused && tween.playedOnce_ && tween.delay_ <= 0) {
        tween.Fire(tween.onPlay_);
    }
    return true;
}

bool TweenManager::GoToTween(Tween& tween, float seconds, bool andPlay) {
    if (tween.parent_ != nullptr || tween.killed_) {
        return false;
    }
    const bool wasPlaying = tween.playing_;
    tween.playing_ = andPlay;
    ++tween.moveCount_;
    // With a full duration of 3, a request for 5 lands on 3 and one for -1 on 0.
    if (tween.MoveToElapsed(std::clamp(seconds, 0.0f, tween.fullDuration()), Tween::Move::Forced)) {
        MarkKilled(tween);
        return true;
    }
    if (!andPlay && wasPlaying) {
        tween.Fire(tween.onPause_);
    }
    return true;
}

// Skips any remaining delay and jumps to the end of the last loop. An infinite tween has no end
// and is refused.
bool TweenManager::CompleteTween(Tween& tween) {
    if (tween.parent_ != nullptr || tween.killed_ || tween.infinite() || tween.complete_) {
        return false;
    }
    tween.delayDone_ = true;
    ++tween.moveCount_;
    const bool dies = tween.MoveTo(tween.duration_, tween.loops_, Tween::Move::Forced);
    // Cleared after the move, so it overrides a callback that set the tween playing.
    tween.playing_ = false;
    if (dies) {
        MarkKilled(tween);
    }
    return true;
}

bool TweenManager::KillTween(Tween& tween, bool complete) {
    if (tween.parent_ != nullptr || tween.killed_) {
        return false;
    }
    if (complete) {
        CompleteTween(tween);
    }
    MarkKilled(tween);
    return true;
}

} // namespace engine::tween

namespace engine {

// Made on first use. The cast holds only while tweens_ is filled with nothing but a TweenManager.
tween::TweenManager& Engine::tweens() {
    if (!tweens_) {
        tweens_ = std::make_unique<tween::TweenManager>();
    }
    return static_cast<tween::TweenManager&>(*tweens_);
}

} // namespace engine
