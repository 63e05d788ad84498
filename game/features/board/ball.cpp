/*
 * Retires a ball once it has stood still long enough or touched the floor, and plays a peg sound
 * on cone hits. Update and OnCollisionEnter both lead to BallDisapearAnimation, and
 * sequenceRunning keeps them from starting it twice. After a wait the ball shrinks and fades, and
 * is then destroyed.
 */
#include "game/board/ball.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/board/cone_trigger.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/ui/fade.h"

namespace game::board {

void Ball::Update() {
    const auto* rigidbody = object().GetComponent<engine::physics::Rigidbody>();
    // A resting body falls asleep, and a sleeping body's velocity is exactly zero.
    if (rigidbody == nullptr || rigidbody->velocity().y != 0.0f || sequenceRunning) {
        timer = kStandstillSeconds;
        return;
    }
    timer -= engine().time().deltaTime;
    if (timer <= 0.0f) {
        BallDisapearAnimation();
    }
}

void Ball::OnCollisionEnter(engine::DisplayObject& other) {
    if (other.tag() == kConeTag) {
        // The count is passed before it goes up: 0 for the first cone hit, 1 for the second.
        sound::Play(*this, sound::kPeg, coneHits++);
    }
    if (other.name() == "Floor" && !sequenceRunning) {
        BallDisapearAnimation();
    }
}

void Ball::BallDisapearAnimation() {
    sequenceRunning = true;
    if (auto* collider = object().GetComponent<engine::physics::Collider>(); collider && collider->sharedMaterial()) {
        collider->sharedMaterial()->SetBounciness(kLandedBounciness);
    }
    object().SetName(kDeadBallName);

    engine::tween::TweenManager& tweens = engine().tweens();
    const engine::ObjectHandle ball = object().handle();
    // The callbacks keep a handle, not a pointer, as the ball may be destroyed during the wait or
    // the fade.
    tweens.DelayedCall(kRetireWait, [&tweens, ball] {
        engine::DisplayObject* object = ball.get();
        if (object == nullptr) {
            return;
        }
        tweens.Scale(*object, 0.0f, kFadeSeconds);
        auto* sprite = object->GetComponent<engine::ui::Sprite>();
        // Without a sprite there is no fade whose end could destroy the ball, so it goes at once.
        if (sprite == nullptr) {
            object->Destroy();
            return;
        }
        ui::Fade(*sprite, 0.0f, kFadeSeconds).OnComplete([ball] {
            if (engine::DisplayObject* gone = ball.get()) {
                gone->Destroy();
            }
        });
    });
}

} // namespace game::board
