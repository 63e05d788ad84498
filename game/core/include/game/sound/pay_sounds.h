/*
 * Maps a reward type to a sound name: HardCurrency and SoftToHard share one, Fruit and Keys
 * another, and a value outside the cases falls back to kPaySoft.
 */
#pragma once

#include <string_view>

#include "game/data/reward_kinds.h"
#include "game/sound/sound_names.h"

namespace game::sound {

/// The chime of a pay-out of that kind.
inline std::string_view PaySound(Data::RewardType type) {
    using RewardType = Data::RewardType;
    switch (type) {
    case RewardType::SoftCurrency:
        return kPaySoft;
    case RewardType::HardCurrency:
    case RewardType::SoftToHard:
        return kPayHard;
    case RewardType::Balls:
        return kPayBalls;
    case RewardType::Fruit:
    case RewardType::Keys:
        return kPayItem;
    }
    return kPaySoft;
}

} // namespace game::sound
