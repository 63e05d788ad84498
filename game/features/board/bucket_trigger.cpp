/*
 * Handles a ball falling into a bucket: it pays the bucket's reward, bounces the cup and plays a
 * lightning flash, at whose end Buckets is asked for a new reward. The hasEntered flag closes the
 * bucket from the first catch until Buckets clears it again. Start has to find the Bucket in a
 * parent's BucketBuilder first; without one, the pay and the effects do nothing.
 */
#include "game/board/bucket_trigger.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/board/ball.h"
#include "game/board/bucket.h"
#include "game/board/buckets.h"
#include "game/board/cones.h"
#include "game/data/reward_kinds.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"
#include "game/sound/game_sound.h"
#include "game/sound/pay_sounds.h"
#include "game/ui/fade.h"

namespace game::board {
namespace {

constexpr engine::Vec3 kPopupRise{0.0f, 0.3f, 0.0f};
// The catch: wider and lower for a moment, with a short spring back.
constexpr engine::Vec3 kBounce{0.12f, -0.15f, 0.0f};
constexpr float kBounceSeconds = 0.35f;
constexpr int kBounceVibrato = 4;
constexpr float kBounceElasticity = 0.6f;

// Gives null both for an object that is gone and for one without a Sprite, so callers need a
// single check.
engine::ui::Sprite* SpriteOf(const engine::ObjectHandle& handle) {
    engine::DisplayObject* object = handle.get();
    return object != nullptr ? object->GetComponent<engine::ui::Sprite>() : nullptr;
}

} // namespace

// Keeps a pointer into the parent's BucketBuilder, not a copy, so rewards that Buckets sets later
// are seen here. The lightning is put in the same hidden state in which PlayLightning leaves it.
void BucketTrigger::Start() {
    auto* builder = object().GetComponentInParent<BucketBuilder>();
    bucket = builder != nullptr ? &builder->bucket : nullptr;
    if (bucket == nullptr) {
        return;
    }
    if (engine::DisplayObject* lightning = bucket->lightning.get()) {
        lightning->SetLocalScale({0.0f, 0.0f, 0.0f});
        lightning->SetLocalPosition(kLightningRest);
    }
    if (auto* sprite = SpriteOf(bucket->lightning)) {
        sprite->color.a = 0.0f;
    }
}

void BucketTrigger::OnTriggerEnter(engine::DisplayObject& other) {
    if (!IsLiveBall(other)) {
        return;
    }
    if (!hasEntered) {
        // Set before paying, so a second ball is destroyed below without a second pay-out.
        hasEntered = true;
        sound::Play(*this, sound::kBucket);
        PayAndShow();
        PlayLightning();
        Bounce();
    }
    // Caught or swallowed while the bucket changes: the ball goes at once.
    other.Destroy();
}

// Pays the reward the bucket holds now; ChangeBucket replaces it only after the lightning has
// ended.
void BucketTrigger::PayAndShow() {
    const rewards::Reward* reward = bucket != nullptr ? bucket->bucketReward : nullptr;
    if (reward == nullptr) {
        return;
    }
    sound::Play(*this, sound::PaySound(reward->rewardType));
    // This kind acts on the cones and leaves early: no indicator is updated and no popup appears.
    if (reward->rewardType == Data::RewardType::SoftToHard) {
        if (cones) {
            cones->SwipeConesForHard(reward->amount);
        }
        return;
    }
    if (main) {
        main->UpdateIndicators(reward->rewardType, reward->amount, reward->fruitType);
    }
    const engine::DisplayObject* icon = bucket->iconObject.get();
    if (icon == nullptr || rewardPopup.empty()) {
        return;
    }
    engine::DisplayObject& copy = screen().Spawn(rewardPopup, nullptr, icon->position() + kPopupRise);
    if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
        popup->Animation(true, reward->amount, reward->rewardType, false, 1.5f, 0.3f, false, {});
    }
}

void BucketTrigger::Bounce() {
    engine::DisplayObject* cup = bucket != nullptr ? bucket->cupObject.get() : nullptr;
    if (cup == nullptr) {
        return;
    }
    // Squashed by the catch, the cup springs back.
    bounce_.Kill();
    // Back to full size first, so the new punch does not start from whatever scale the stopped one
    // left.
    cup->SetLocalScale(engine::Vec3::One());
    bounce_ = engine().tweens().PunchScale(*cup, kBounce, kBounceSeconds, kBounceVibrato, kBounceElasticity).handle();
}

void BucketTrigger::PlayLightning() {
    engine::DisplayObject* lightning = bucket != nullptr ? bucket->lightning.get() : nullptr;
    if (lightning == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::ui::Sprite* sprite = SpriteOf(bucket->lightning);
    // Adds one half of the flash: Append starts a new step, and the Joins make the move and the
    // fade run alongside the scaling.
    const auto half = [&](engine::tween::Sequence& sequence, float scale, engine::Vec3 position, float alpha) {
        sequence.Append(tweens.Scale(*lightning, engine::Vec3{scale, scale, scale}, kLightningHalfSeconds))
            .Join(tweens.MoveLocal(*lightning, position, kLightningHalfSeconds));
        if (sprite != nullptr) {
            sequence.Join(ui::Fade(*sprite, alpha, kLightningHalfSeconds));
        }
    };
    engine::tween::Sequence& sequence = tweens.NewSequence();
    half(sequence, kLightningScale, kLightningPeak, 1.0f);
    sequence.AppendInterval(kLightningHoldSeconds);
    half(sequence, 0.0f, kLightningRest, 0.0f);
    // The callback runs after this method has returned, so it takes copies of the reference and
    // the id and checks that the controller still exists.
    const engine::Ref<Buckets> controller = buckets;
    const int id = bucket->id;
    sequence.AppendCallback([controller, id] {
        if (controller) {
            controller->ChangeBucket(id);
        }
    });
}

} // namespace game::board
