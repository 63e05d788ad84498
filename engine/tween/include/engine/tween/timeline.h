#pragma once

#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween {

class TweenManager;

/// Builds a show as one table of steps that play one after another in a new sequence. A step's tweens play side by
/// side from its start and its cues run there; the next step starts once the step's length has passed and its
/// tweens have ended. A step lasts its length even without tweens, so a show whose object is missing keeps its
/// times. The show's length is the sum of its steps, asked of the sequence rather than restated beside it:
///
///     Timeline show(tweens);
///     show.Step(1).With(fadeOut).With(fadeIn);
///     show.Step(2).Cue(burst);
///     show.Finally(done); // at 3 s
///
/// A builder: use it where the show is made, before the sequence first advances.
class Timeline {
public:
    explicit Timeline(TweenManager& tweens);

    /// Starts the next step, `seconds` long, where the previous one ended.
    Timeline& Step(float seconds);
    /// A tween of the current step, from its start.
    Timeline& With(Tween& tween);
    /// An action at the current step's start.
    Timeline& Cue(Callback action);
    /// An action once every step has ended: the show's last.
    void Finally(Callback action);

    /// The show's length so far, in seconds.
    float duration() const { return sequence_.duration(); }
    TweenHandle handle() const { return sequence_.handle(); }

private:
    Sequence& sequence_;
    float stepStart_ = 0;
};

} // namespace engine::tween
