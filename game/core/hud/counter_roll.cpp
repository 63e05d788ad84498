/*
 * Rolls a label's drawn number to a new value over kSeconds: RollTo sets both ends and restarts
 * the clock, Update advances it and writes the eased number into shownText.
 */
#include "game/hud/counter_roll.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/ease.h"

namespace game {

void CounterRoll::RollTo(double value) {
    // The first value is where the counter starts: nothing rolls in from zero.
    if (!started_) {
        started_ = true;
        from_ = to_ = value;
        return;
    }
    // An interrupted roll continues from the number reached: halfway from 100 to 200, OutQuad
    // gives 0.75, so the next starts at 175.
    const float share = std::min(1.0f, elapsed_ / kSeconds);
    from_ += (to_ - from_) * engine::tween::Evaluate(engine::tween::Ease::OutQuad, share);
    to_ = value;
    elapsed_ = 0;
}

void CounterRoll::Update() {
    engine::ui::Label* label = label_.get();
    if (label == nullptr || elapsed_ >= kSeconds) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ >= kSeconds) {
        label->shownText.clear();
        return;
    }
    const double at =
        from_ + (to_ - from_) * engine::tween::Evaluate(engine::tween::Ease::OutQuad, elapsed_ / kSeconds);
    label->shownText = format_(at);
}

} // namespace game
