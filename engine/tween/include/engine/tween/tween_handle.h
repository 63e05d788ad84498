#pragma once

#include <cstdint>

namespace engine::tween {

class Tween;
class TweenManager;

/// A weak reference to a tween or sequence. It stays safe to use after the tween died: it then does nothing and
/// reports the tween gone. Controls on a tween nested in a sequence are refused (the sequence controls it).
/// A handle must not outlive the manager (the Engine) it came from.
class TweenHandle {
public:
    TweenHandle() = default;

    /// The tween still exists and has not been killed.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    /// The tween while it lives (to read or change settings), else nullptr.
    Tween* get() const;
    Tween* operator->() const { return get(); }

    bool isPlaying() const;

    /// Each control returns whether it changed anything.
    /// Stops advancing and keeps the current values (fires the pause callback if it was playing).
    bool Pause();
    /// Resumes where it stopped; refused once complete.
    bool Play();
    /// Back to its start (delay included) with the start values applied silently, then plays.
    bool Restart();
    /// Back to its start, paused.
    bool Rewind();
    /// Places the playhead `seconds` from the start (loops included), paused unless `andPlay`.
    bool GoTo(float seconds, bool andPlay = false);
    /// Jumps to the end of the last loop (own complete callback only), then dies if auto-kill is on. Not for endless
    /// tweens.
    bool Complete();
    /// Destroys the tween, values left where they are; only the kill callback fires. With `complete`, completes first.
    bool Kill(bool complete = false);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    template <typename Op> bool Control(Op op) const;

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine::tween
