#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/singleton_data_object.h"

namespace Data {

/// The game's tuning values (durations, rewards, prices, refills, analytics thresholds) and the few run-time flags
/// that outlive a screen. Nothing here is ever saved.
class GameData : public SingletonDataObject<GameData> {
public:
    enum class RewardType : int32_t {
        SoftCurrency = 0,
        HardCurrency = 1,
        Balls = 2,
        Fruit = 3,
        Keys = 4,
        SoftToHard = 5
    };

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
    static constexpr int kCollectableFruits = 15;

    /// Holds the defaults until `LoadFrom` applies the shipped asset.
    GameData() = default;

    /// Applies a tuning asset (JSON, keys named after the tuning fields, each optional) over the current values.
    /// Returns nothing when the file is good; otherwise one line naming the file, the field and what was expected,
    /// and the values stay as they were.
    std::optional<std::string> LoadFrom(const std::filesystem::path& file);

    float BingoTubeSpeed() const { return bingoTubeSpeed; }
    bool X2() const { return x2; }
    int32_t PowerUpRunningDuration() const { return powerUpRunningDuration; }
    int32_t PowerUpBetweenDuration() const { return powerUpBetweenDuration; }
    int32_t PowerUpButtonDuration() const { return powerUpButtonDuration; }
    int32_t BallsCoolDown() const { return ballsCoolDown; }
    int32_t BallsRefill() const { return ballsRefill; }
    int32_t NumberReward() const { return numberReward; }
    int32_t BingoReward() const { return bingoReward; }
    int32_t SuperBingoReward() const { return superBingoReward; }
    float GridRewardsInnactiveTimer() const { return gridRewardsInnactiveTimer; }
    float GridRewardsActiveTimer() const { return gridRewardsActiveTimer; }
    int32_t ChestRequiredSoft() const { return chestRequiredSoft; }
    int32_t ChestRequiredKeys() const { return chestRequiredKeys; }
    int32_t ChestHardReward() const { return chestHardReward; }
    int32_t FirstBuildingPrice() const { return firstBuildingPrice; }
    /// What the next completed rewarded ad grants; empty when nothing is pending.
    const std::function<void()>& RewardedAction() const { return rewardedAction; }
    /// The analytics label of that action; nothing when none is pending.
    const std::optional<std::string>& RewardedType() const { return rewardedType; }
    bool AdReady() const { return adReady; }
    const std::vector<int32_t>& SoftCurrencyFloors() const { return softCurrencyFloors; }
    const std::vector<int32_t>& HardCurrencyFloors() const { return hardCurrencyFloors; }
    const std::vector<int32_t>& BallsFloors() const { return ballsFloors; }
    int32_t TutoTotalSteps() const { return tutoTotalSteps; }

    /// 2.0 for the normal speed, 1.0 for the slow-down; the asset's own speed is not restored.
    void BingoTubeNormalSpeed(bool _normalSpeed);
    void ChangeX2(bool _x2) { x2 = _x2; }
    void SetChestRequiredKeys(int32_t _keys) { chestRequiredKeys = _keys; }
    /// An empty action and no type clear the pending rewarded action.
    void SetRewaredAction(std::function<void()> _method, std::optional<std::string> _type);
    void ChangeAdReady(bool _adReady) { adReady = _adReady; }

    /// Every field by name, the run-time flags included (`rewardedAction` as whether one is pending).
    nlohmann::json ToJson() const;

private:
    float bingoTubeSpeed = 2.0f;
    bool x2 = false;
    int32_t powerUpRunningDuration = 60;
    int32_t powerUpBetweenDuration = 10;
    int32_t powerUpButtonDuration = 60;
    int32_t ballsCoolDown = 60;
    int32_t ballsRefill = 20;
    int32_t numberReward = 5;
    int32_t bingoReward = 20;
    int32_t superBingoReward = 100;
    float gridRewardsInnactiveTimer = 5.0f;
    float gridRewardsActiveTimer = 15.0f;
    int32_t chestRequiredSoft = 100;
    int32_t chestRequiredKeys = 10;
    int32_t chestHardReward = 100;
    int32_t firstBuildingPrice = 100;
    std::function<void()> rewardedAction;
    std::optional<std::string> rewardedType;
    bool adReady = false;
    std::vector<int32_t> softCurrencyFloors;
    std::vector<int32_t> hardCurrencyFloors;
    std::vector<int32_t> ballsFloors;
    int32_t tutoTotalSteps = 6;
};

/// "SoftCurrency", "Balls", … as written in content files and logs.
std::string_view RewardTypeName(GameData::RewardType type);
std::optional<GameData::RewardType> RewardTypeFromName(std::string_view name);
/// "None", "Apple", … "Watermelon".
std::string_view FruitTypeName(GameData::FruitType type);
std::optional<GameData::FruitType> FruitTypeFromName(std::string_view name);

} // namespace Data
