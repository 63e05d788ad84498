#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Data {

// The kinds every reward and fruit of the game is named by. GameData carries them as GameData::RewardType and
// GameData::FruitType; they live here so that code naming a kind needs none of the tuning data.

enum class RewardType : int32_t { SoftCurrency = 0, HardCurrency = 1, Balls = 2, Fruit = 3, Keys = 4, SoftToHard = 5 };

/// `None` marks a reward that is not a fruit; the fifteen others are the collectable fruits.
enum class FruitType : int32_t {
    None = 0,
    Apple = 1,
    Banana = 2,
    Cherry = 3,
    Grape = 4,
    Grenade = 5,
    Kiwi = 6,
    Lemon = 7,
    Orange = 8,
    Pear = 9,
    Pineapple = 10,
    Plum = 11,
    Raspberry = 12,
    Strawberry = 13,
    Tomato = 14,
    Watermelon = 15,
};
inline constexpr int kCollectableFruits = 15;

/// "SoftCurrency", "Balls", … as written in content files and logs.
std::string_view RewardTypeName(RewardType type);
std::optional<RewardType> RewardTypeFromName(std::string_view name);
/// "None", "Apple", … "Watermelon".
std::string_view FruitTypeName(FruitType type);
std::optional<FruitType> FruitTypeFromName(std::string_view name);

} // namespace Data
