#pragma once

#include <cstdint>
#include <string>

#include "game/data/reward_kinds.h"

namespace game::board {

/// The kind of a cone; the cone kinds of the board are listed in this order.
enum class ConeType : int32_t { SoftCurrency = 0, HardCurrency = 1, Block = 2, Empty = 3 };

inline constexpr int kConeTypeCount = 4;

/// One cone kind, as the designers wrote it. The board's model refers to these records, never copies them.
struct Cone {
    ConeType coneType = ConeType::Empty;
    /// The template spawned for this kind; its copies are named "<template>(Clone)".
    std::string coneTemplate;
    /// The kind shown by the reward popup.
    Data::RewardType rewardType = Data::RewardType::SoftCurrency;
    /// Pay-out of one hit (currency kinds).
    float amount = 0.0f;
    /// Quota: slots of this kind in a fresh layout.
    int32_t probability = 0;
};

} // namespace game::board
