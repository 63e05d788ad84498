/*
 * Converts reward and fruit enum values to and from their text names, and fills or dumps the
 * tuning values as JSON. LoadFrom queues each field in a JsonFields reader, whose Finish stores
 * the whole set or returns one error line. The setters write the same members, so a later load can
 * overwrite the tube speed and chest keys they set.
 */
#include "game/data/game_data.h"

#include <array>
#include <nlohmann/json.hpp>

#include "game/data/json_fields.h"

namespace Data {
namespace {

// Indexed by the numeric value of RewardType, so the order must follow the enum: value 2 gives
// "Balls". A new enumerator needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 6> kRewardTypeNames = {"SoftCurrency", "HardCurrency", "Balls",
                                                              "Fruit",        "Keys",         "SoftToHard"};

// Same rule for FruitType: "None" holds index 0, which puts "Apple" at 1 and "Watermelon" at 15.
constexpr std::array<std::string_view, 16> kFruitTypeNames = {
    "None",   "Apple", "Banana",    "Cherry", "Grape",     "Grenade",    "Kiwi",   "Lemon",
    "Orange", "Pear",  "Pineapple", "Plum",   "Raspberry", "Strawberry", "Tomato", "Watermelon"};

template <typename Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    // A negative value turns into a huge index here, so the single bound check below covers both
    // ends and yields "?".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

// Finds the position of an exact, case-sensitive match and casts it back to the enum. "Kiwi" gives
// 6, "kiwi" gives nothing, and "None" gives FruitType::None, not an empty result.
template <typename Enum, std::size_t N>
std::optional<Enum> FromName(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view RewardTypeName(GameData::RewardType type) {
    return NameOf(type, kRewardTypeNames);
}
std::optional<GameData::RewardType> RewardTypeFromName(std::string_view name) {
    return FromName<GameData::RewardType>(name, kRewardTypeNames);
}
std::string_view FruitTypeName(GameData::FruitType type) {
    return NameOf(type, kFruitTypeNames);
}
std::optional<GameData::FruitType> FruitTypeFromName(std::string_view name) {
    return FromName<GameData::FruitType>(name, kFruitTypeNames);
}

std::optional<std::string> GameData::LoadFrom(const std::filesystem::path& file) {
    std::string error;
    const auto json = JsonFields::ParseFile(file, error);
    if (!json) {
        return error;
    }
    // The run-time flags (x2, adReady, the rewarded action) are not tuning values: the asset cannot set them.
    JsonFields fields(file.string(), *json, JsonFields::Keys::Optional);
    // The last argument is the smallest value accepted, so zero passes and a negative number fails
    // the load. A key the file leaves out keeps the member's current value.
    fields.Read("bingoTubeSpeed", bingoTubeSpeed, 0.0f);
    fields.Read("powerUpRunningDuration", powerUpRunningDuration, 0);
    fields.Read("powerUpBetweenDuration", powerUpBetweenDuration, 0);
    fields.Read("powerUpButtonDuration", powerUpButtonDuration, 0);
    fields.Read("ballsCoolDown", ballsCoolDown, 0);
    fields.Read("ballsRefill", ballsRefill, 0);
    fields.Read("numberReward", numberReward, 0);
    fields.Read("bingoReward", bingoReward, 0);
    fields.Read("superBingoReward", superBingoReward, 0);
    fields.Read("gridRewardsInnactiveTimer", gridRewardsInnactiveTimer, 0.0f);
    fields.Read("gridRewardsActiveTimer", gridRewardsActiveTimer, 0.0f);
    fields.Read("chestRequiredSoft", chestRequiredSoft, 0);
    fields.Read("chestRequiredKeys", chestRequiredKeys, 0);
    fields.Read("chestHardReward", chestHardReward, 0);
    fields.Read("firstBuildingPrice", firstBuildingPrice, 0);
    // The lists may be empty and may repeat a value: [0, 50, 50] passes, [50, 0] does not. A list
    // in the file replaces the old one whole.
    fields.ReadAscending("softCurrencyFloors", softCurrencyFloors, 0);
    fields.ReadAscending("hardCurrencyFloors", hardCurrencyFloors, 0);
    fields.ReadAscending("ballsFloors", ballsFloors, 0);
    fields.Read("tutoTotalSteps", tutoTotalSteps, 0);
    // Nothing has reached the members until this call; it also refuses keys that none of the reads
    // above asked for, so a new tuning field needs its own read.
    return fields.Finish();
}

void GameData::BingoTubeNormalSpeed(bool _normalSpeed) {
    bingoTubeSpeed = _normalSpeed ? 2.0f : 1.0f;
}

// Both parts are replaced together, so the label cannot be left over from an earlier action.
void GameData::SetRewaredAction(std::function<void()> _method, std::optional<std::string> _type) {
    rewardedAction = std::move(_method);
    rewardedType = std::move(_type);
}

nlohmann::json GameData::ToJson() const {
    // Each inner pair begins with a string, which makes nlohmann build an object instead of an
    // array. Floats go through ShortestDecimal so that 0.12f prints as 0.12, and a callable cannot
    // be written, so only its presence is.
    return {
        {"bingoTubeSpeed", ShortestDecimal(bingoTubeSpeed)},
        {"x2", x2},
        {"powerUpRunningDuration", powerUpRunningDuration},
        {"powerUpBetweenDuration", powerUpBetweenDuration},
        {"powerUpButtonDuration", powerUpButtonDuration},
        {"ballsCoolDown", ballsCoolDown},
        {"ballsRefill", ballsRefill},
        {"numberReward", numberReward},
        {"bingoReward", bingoReward},
        {"superBingoReward", superBingoReward},
        {"gridRewardsInnactiveTimer", ShortestDecimal(gridRewardsInnactiveTimer)},
        {"gridRewardsActiveTimer", ShortestDecimal(gridRewardsActiveTimer)},
        {"chestRequiredSoft", chestRequiredSoft},
        {"chestRequiredKeys", chestRequiredKeys},
        {"chestHardReward", chestHardReward},
        {"firstBuildingPrice", firstBuildingPrice},
        {"rewardedAction", static_cast<bool>(rewardedAction)},
        {"rewardedType", rewardedType ? nlohmann::json(*rewardedType) : nlohmann::json(nullptr)},
        {"adReady", adReady},
        {"softCurrencyFloors", softCurrencyFloors},
        {"hardCurrencyFloors", hardCurrencyFloors},
        {"ballsFloors", ballsFloors},
        {"tutoTotalSteps", tutoTotalSteps},
    };
}

} // namespace Data
