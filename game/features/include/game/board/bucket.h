#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/label.h"
#include "game/rewards/reward.h"

namespace game::board {

class BucketTrigger;

/// One bucket's parts and the reward it pays now.
struct Bucket {
    /// Its index in the buckets' list.
    int32_t id = 0;
    engine::ObjectHandle iconObject;
    /// Four copies of the icon behind it, showing the same picture.
    engine::ObjectHandle iconShadowObject1;
    engine::ObjectHandle iconShadowObject2;
    engine::ObjectHandle iconShadowObject3;
    engine::ObjectHandle iconShadowObject4;
    /// The cup, which bounces when it catches a ball.
    engine::ObjectHandle cupObject;
    /// The white socket behind the icon.
    engine::ObjectHandle socketObject;
    /// The amount, or empty.
    engine::Ref<engine::ui::Label> valueText;
    /// The dark plaque under the amount, hidden without one.
    engine::ObjectHandle valuePlaque;
    engine::Ref<BucketTrigger> bucketCollider;
    /// The flash that runs up the bucket on a catch.
    engine::ObjectHandle lightning;
    const rewards::Reward* bucketReward = nullptr;
};

/// Holds its bucket's record on the bucket's object.
class BucketBuilder : public engine::Behaviour {
public:
    Bucket bucket;
};

} // namespace game::board
