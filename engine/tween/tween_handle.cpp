/*
 * Turns a weak reference into actions on a live tween. The state queries go through get(), which
 * asks the manager to match slot and generation. The controls go through Control, which resolves
 * the tween, holds a Busy guard and hands over to the manager method that does the work. A dead or
 * default handle therefore yields nullptr or false.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_manager.h"

namespace engine::tween {

Tween* TweenHandle::get() const {
    return manager_ != nullptr ? manager_->Resolve(*this) : nullptr;
}

bool TweenHandle::alive() const {
    return get() != nullptr;
}

bool TweenHandle::isPlaying() const {
    const Tween* tween = get();
    return tween != nullptr && tween->isPlaying();
}

// Every control holds removals off until it is done, so its callbacks may kill or make tweens safely.
template <typename Op> bool TweenHandle::Control(Op op) const {
    Tween* tween = get();
    if (tween == nullptr) {
        return false;
    }
    // The guard closes after op has produced its result. If it is the outermost one, a killed
    // tween is freed at that point, so only the bool may leave this function.
    TweenManager::Busy busy(*manager_);
    return op(*manager_, *tween);
}

bool TweenHandle::Pause() {
    return Control([](TweenManager& manager, Tween& tween) { return manager.PauseTween(tween); });
}

bool TweenHandle::Play() {
    return Control([](TweenManager& manager, Tween& tween) { return manager.PlayTween(tween); });
}

bool TweenHandle::Restart() {
    return Control([](TweenManager& manager, Tween& tween) { return manager.RestartTween(tween); });
}

bool TweenHandle::Rewind() {
    return Control([](TweenManager& manager, Tween& tween) { return manager.RewindTween(tween, true); });
}

bool TweenHandle::GoTo(float seconds, bool andPlay) {
    return Control([=](TweenManager& manager, Tween& tween) { return manager.GoToTween(tween, seconds, andPlay); });
}

bool TweenHandle::Complete() {
    return Control([](TweenManager& manager, Tween& tween) { return manager.CompleteTween(tween); });
}

bool TweenHandle::Kill(bool complete) {
    return Control([=](TweenManager& manager, Tween& tween) { return manager.KillTween(tween, complete); });
}

} // namespace engine::tween
