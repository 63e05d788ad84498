/*
 * Turns reward and fruit kinds into names and back, using tables in which a name's position is its
 * enum value. The tables must keep the order of the enumerators, since both directions depend on
 * it.
 */
#include "game/data/reward_kinds.h"

#include <array>
#include <cstddef>

namespace Data {
namespace {

constexpr std::array<std::string_view, 6> kRewardTypeNames = {"SoftCurrency", "HardCurrency", "Balls",
                                                              "Fruit",        "Keys",         "SoftToHard"};

constexpr std::array<std::string_view, 16> kFruitTypeNames = {
    "None",   "Apple", "Banana",    "Cherry", "Grape",     "Grenade",    "Kiwi",   "Lemon",
    "Orange", "Pear",  "Pineapple", "Plum",   "Raspberry", "Strawberry", "Tomato", "Watermelon"};

template <typename Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<std::size_t>(value);
    // The cast to an unsigned index makes one comparison enough: a value past the table, or a
    // negative one, gives "?".
    return index < N ? names[index] : std::string_view("?");
}

template <typename Enum, std::size_t N>
std::optional<Enum> FromName(std::string_view name, const std::array<std::string_view, N>& names) {
    // The match is exact, including case: "Banana" at index 2 gives the enumerator with value 2,
    // while "banana" gives nothing.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view RewardTypeName(RewardType type) {
    return NameOf(type, kRewardTypeNames);
}
std::optional<RewardType> RewardTypeFromName(std::string_view name) {
    return FromName<RewardType>(name, kRewardTypeNames);
}
std::string_view FruitTypeName(FruitType type) {
    return NameOf(type, kFruitTypeNames);
}
std::optional<FruitType> FruitTypeFromName(std::string_view name) {
    return FromName<FruitType>(name, kFruitTypeNames);
}

} // namespace Data
