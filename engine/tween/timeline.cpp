/*
 * Builds a sequence step by step: Step appends an interval at the current end, and With and Cue
 * place items at the start of the latest step.
 */
#include "engine/tween/timeline.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace engine::tween {

Timeline::Timeline(TweenManager& tweens) : sequence_(tweens.NewSequence()) {}

Timeline& Timeline::Step(float seconds) {
    // Read before the interval is appended, which moves the end.
    stepStart_ = sequence_.duration();
    sequence_.AppendInterval(seconds);
    return *this;
}

Timeline& Timeline::With(Tween& tween) {
    sequence_.Insert(stepStart_, tween);
    return *this;
}

Timeline& Timeline::Cue(Callback action) {
    sequence_.InsertCallback(stepStart_, std::move(action));
    return *this;
}

void Timeline::Finally(Callback action) {
    sequence_.AppendCallback(std::move(action));
}

} // namespace engine::tween
