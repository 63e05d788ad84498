#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"

#include "game/data/reward_kinds.h"

namespace game::rewards {

/// One row of a reward table: what it pays, its picture, and its weights in the bucket and card draws.
struct Reward {
    Reward(Data::RewardType _rewardType, Data::FruitType _fruitType, std::string _icon, float _amount,
           bool _displayAmount, int32_t _bucketProbability, int32_t _gridProbability)
        : rewardType(_rewardType), fruitType(_fruitType), icon(std::move(_icon)), amount(_amount),
          displayAmount(_displayAmount), bucketProbability(_bucketProbability), gridProbability(_gridProbability) {}

    Data::RewardType rewardType;
    /// Which fruit when `rewardType` is `Fruit`; `None` otherwise.
    Data::FruitType fruitType;
    /// The picture shown on the bucket or the card cell (a path under content/).
    std::string icon;
    float amount;
    /// Whether a bucket carrying it writes the amount under the icon.
    bool displayAmount;
    int32_t bucketProbability;
    int32_t gridProbability;
};

/// A row of the table drawn by one of its weights (`weight`: `&Reward::bucketProbability` or
/// `&Reward::gridProbability`): row i comes with its weight over the total, a row of weight 0 never while another
/// has weight, the first row when every weight is 0; nothing for an empty table.
const Reward* DrawByWeight(const std::vector<Reward>& table, int32_t Reward::*weight, engine::Random& random);

} // namespace game::rewards
