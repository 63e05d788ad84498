/*
 * Counts a timer down by frame time and, when it falls below zero, shakes its object and restarts
 * the wait at animationDelay.
 */
#include "game/chests/chest_anim.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game::chests {

void ChestAnim::Update() {
    timer -= engine().time().deltaTime;
    if (timer < 0) {
        ChestAnimation();
        timer = animationDelay;
    }
}

void ChestAnim::ChestAnimation() {
    engine().tweens().ShakePosition(object(), duration, strength, vibrato, random, snaping, fadeOut);
}

} // namespace game::chests
