#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "game/board/bucket.h"
#include "game/rewards/reward.h"

namespace game::board {

class Game;

/// The buckets across the bottom: each shows a reward drawn by weight from the launcher's reward table, and draws a
/// new one, swapping its icon, after every catch.
class Buckets : public engine::Behaviour {
public:
    /// Each half of the icon swap.
    static constexpr float kSwapHalfSeconds = 0.5f;
    /// Real-time seconds after a change begins until the bucket pays again.
    static constexpr float kReopenSeconds = 1.0f;

    /// Owner of the reward table.
    engine::Ref<Game> game;
    /// The bucket objects in bucket order, each with a BucketBuilder.
    std::vector<engine::ObjectHandle> bucketsObjects;
    /// Built at start from the bucket objects.
    std::vector<Bucket*> buckets;

    void Start() override { InitBuckets(); }

    void InitBuckets();
    void ChangeBucket(int _id);
    /// Draws a new reward for the bucket at once and animates the swap of its icon and amount.
    void SetBucket(Bucket* _bucket, int _id);
    /// A reward of the table drawn by its bucket weight; the first one when every weight is 0. Nothing for an
    /// empty table.
    const rewards::Reward* RandomReward();
};

} // namespace game::board
