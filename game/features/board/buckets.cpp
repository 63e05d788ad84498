/*
 * Gives buckets their rewards and animates the change. InitBuckets collects the buckets and fills
 * each one; later BucketTrigger calls ChangeBucket, which goes through the same SetBucket.
 * SetBucket draws a weighted random reward, shrinks the old picture, swaps it and grows the new
 * one, while a separate timer reopens the trigger.
 */
#include "game/board/buckets.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/board/bucket_trigger.h"
#include "game/board/game.h"
#include "game/text/number_format.h"

namespace game::board {

// Clears the list first, so it can run again without duplicates. Objects that are gone or have no
// BucketBuilder are skipped, so an id is a position in the resulting list, not in bucketsObjects.
void Buckets::InitBuckets() {
    buckets.clear();
    for (const engine::ObjectHandle& handle : bucketsObjects) {
        engine::DisplayObject* object = handle.get();
        if (auto* builder = object != nullptr ? object->GetComponent<BucketBuilder>() : nullptr) {
            buckets.push_back(&builder->bucket);
        }
    }
    for (size_t id = 0; id < buckets.size(); ++id) {
        SetBucket(buckets[id], static_cast<int>(id));
    }
}

void Buckets::ChangeBucket(int _id) {
    if (_id >= 0 && static_cast<size_t>(_id) < buckets.size()) {
        SetBucket(buckets[_id], _id);
    }
}

// Null when there is no game; SetBucket then leaves the bucket's reward and pictures as they are.
const rewards::Reward* Buckets::RandomReward() {
    return game ? rewards::DrawByWeight(game->Rewards, &rewards::Reward::bucketProbability, engine().random())
                : nullptr;
}

void Buckets::SetBucket(Bucket* _bucket, int /*_id*/) {
    if (_bucket == nullptr) {
        return;
    }
    const rewards::Reward* reward = RandomReward();
    if (reward == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    const engine::ObjectHandle pictures[] = {_bucket->iconObject, _bucket->iconShadowObject1,
                                             _bucket->iconShadowObject2, _bucket->iconShadowObject3,
                                             _bucket->iconShadowObject4};
    const engine::Ref<engine::ui::Label> valueText = _bucket->valueText;
    const engine::ObjectHandle socketObject = _bucket->socketObject;
    const engine::ObjectHandle plaque = _bucket->valuePlaque;
    // Used for both halves, with end 0 to shrink and 1 to grow. Parts that no longer exist are
    // passed over.
    const auto scaleAll = [&](engine::tween::Sequence& sequence, float end) {
        bool first = true;
        for (const engine::ObjectHandle& picture : pictures) {
            if (engine::DisplayObject* object = picture.get()) {
                auto& tween = tweens.Scale(*object, end, kSwapHalfSeconds);
                // The first picture found opens a new step and the rest join it; appending them
                // all would scale them one after another.
                first ? sequence.Append(tween) : sequence.Join(tween);
                first = false;
            }
        }
        if (valueText) {
            sequence.Join(tweens.Scale(valueText->object(), end, kSwapHalfSeconds));
        }
        for (const engine::ObjectHandle& part : {socketObject, plaque}) {
            if (engine::DisplayObject* shown = part.get()) {
                sequence.Join(tweens.Scale(*shown, end, kSwapHalfSeconds));
            }
        }
    };
    engine::tween::Sequence& sequence = tweens.NewSequence();
    scaleAll(sequence, 0.0f);
    // Runs at zero scale, so the swap is not seen. Everything is captured by value because
    // SetBucket has returned by then; reward is a bare pointer and must outlive the animation.
    sequence.AppendCallback([pictures, valueText, plaque, reward] {
        for (const engine::ObjectHandle& picture : pictures) {
            engine::DisplayObject* object = picture.get();
            if (auto* sprite = object != nullptr ? object->GetComponent<engine::ui::Sprite>() : nullptr) {
                sprite->sprite = reward->icon;
            }
        }
        if (valueText) {
            // A reward that hides its amount gets an empty text, and its plaque is switched off
            // below.
            valueText->text = reward->displayAmount ? text::FormatGeneral(reward->amount) : std::string();
        }
        if (engine::DisplayObject* shown = plaque.get()) {
            shown->SetActive(reward->displayAmount);
        }
    });
    scaleAll(sequence, 1.0f);

    // The new reward counts at once, while the old icon still shrinks; the bucket reopens a second later.
    _bucket->bucketReward = reward;
    const engine::Ref<BucketTrigger> trigger = _bucket->bucketCollider;
    // Counts from the start of the change, not from the end of the animation.
    tweens.DelayedCall(kReopenSeconds, [trigger] {
        if (trigger) {
            trigger->hasEntered = false;
        }
    });
}

} // namespace game::board
