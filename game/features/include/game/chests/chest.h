#pragma once

#include <cstdint>
#include <string>

#include "game/data/reward_kinds.h"

namespace game::chests {

/// One chest of the fixed sequence: what it costs and what it pays. Authored (content/chests.json).
struct Chest {
    using FruitType = Data::FruitType;

    std::string closedSprite;
    std::string openSprite;
    int32_t hardAmount = 0;
    /// One unit of each is paid.
    FruitType fruit1Reward = FruitType::None;
    FruitType fruit2Reward = FruitType::None;
    FruitType fruit3Reward = FruitType::None;
    /// Carried with the chest; the chest popup does not read it.
    int32_t shopItemNumber = 0;
    int32_t keysRequested = 0;
    int32_t softRequested = 0;
};

} // namespace game::chests
