#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "game/data/reward_kinds.h"
#include "game/data/singleton_data_object.h"

namespace game::content {
class ContentReader;
}

namespace Data {

/// The game's tuning values (durations, rewards, prices, refills, analytics thresholds) and the few run-time flags
/// that outlive a screen. Nothing here is ever saved.
class GameData : public SingletonDataObject<GameData> {
public:
    /// The kinds of game/data/reward_kinds.h, by the names the game gives them.
    using RewardType = Data::RewardType;
    using FruitType = Data::FruitType;
    static constexpr int kCollectableFruits = Data::kCollectableFruits;

    /// Holds the defaults until `LoadTuning` applies the shipped asset.
    GameData() = default;

    /// Applies the tuning asset gamedata.json of the content folder (keys named after the tuning fields, each
    /// optional) over the current values. A bad file gives its one line and changes nothing.
    engine::Result<> LoadTuning(const std::filesystem::path& contentDir);
    /// The same for the asset's text.
    engine::Result<> ParseTuning(std::string_view text);

    float BingoTubeSpeed() const { return tuning_.bingoTubeSpeed; }
    bool X2() const { return x2; }
    int32_t PowerUpRunningDuration() const { return tuning_.powerUpRunningDuration; }
    int32_t PowerUpBetweenDuration() const { return tuning_.powerUpBetweenDuration; }
    int32_t PowerUpButtonDuration() const { return tuning_.powerUpButtonDuration; }
    int32_t BallsCoolDown() const { return tuning_.ballsCoolDown; }
    int32_t BallsRefill() const { return tuning_.ballsRefill; }
    int32_t NumberReward() const { return tuning_.numberReward; }
    int32_t BingoReward() const { return tuning_.bingoReward; }
    int32_t SuperBingoReward() const { return tuning_.superBingoReward; }
    float GridRewardsInnactiveTimer() const { return tuning_.gridRewardsInnactiveTimer; }
    float GridRewardsActiveTimer() const { return tuning_.gridRewardsActiveTimer; }
    int32_t ChestRequiredSoft() const { return tuning_.chestRequiredSoft; }
    int32_t ChestRequiredKeys() const { return tuning_.chestRequiredKeys; }
    int32_t ChestHardReward() const { return tuning_.chestHardReward; }
    int32_t FirstBuildingPrice() const { return tuning_.firstBuildingPrice; }
    /// What the next completed rewarded ad grants; empty when nothing is pending.
    const std::function<void()>& RewardedAction() const { return rewardedAction; }
    /// The analytics label of that action; nothing when none is pending.
    const std::optional<std::string>& RewardedType() const { return rewardedType; }
    bool AdReady() const { return adReady; }
    const std::vector<int32_t>& SoftCurrencyFloors() const { return tuning_.softCurrencyFloors; }
    const std::vector<int32_t>& HardCurrencyFloors() const { return tuning_.hardCurrencyFloors; }
    const std::vector<int32_t>& BallsFloors() const { return tuning_.ballsFloors; }
    int32_t TutoTotalSteps() const { return tuning_.tutoTotalSteps; }

    /// 2.0 for the normal speed, 1.0 for the slow-down; the asset's own speed is not restored.
    void BingoTubeNormalSpeed(bool _normalSpeed);
    void ChangeX2(bool _x2) { x2 = _x2; }
    void SetChestRequiredKeys(int32_t _keys) { tuning_.chestRequiredKeys = _keys; }
    /// An empty action and no type clear the pending rewarded action.
    void SetRewaredAction(std::function<void()> _method, std::optional<std::string> _type);
    void ChangeAdReady(bool _adReady) { adReady = _adReady; }

    /// Every field by name, the run-time flags included (`rewardedAction` as whether one is pending).
    nlohmann::json ToJson() const;

private:
    /// The values the tuning asset sets. An asset is read into a copy that is taken whole, so a bad one changes
    /// nothing.
    struct Tuning {
        float bingoTubeSpeed = 2.0f;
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
        std::vector<int32_t> softCurrencyFloors;
        std::vector<int32_t> hardCurrencyFloors;
        std::vector<int32_t> ballsFloors;
        int32_t tutoTotalSteps = 6;

        /// Calls `visit(key, value)` for each value, by its key in the asset.
        template <typename Visit> void ForEach(Visit&& visit) {
            visit("bingoTubeSpeed", bingoTubeSpeed);
            visit("powerUpRunningDuration", powerUpRunningDuration);
            visit("powerUpBetweenDuration", powerUpBetweenDuration);
            visit("powerUpButtonDuration", powerUpButtonDuration);
            visit("ballsCoolDown", ballsCoolDown);
            visit("ballsRefill", ballsRefill);
            visit("numberReward", numberReward);
            visit("bingoReward", bingoReward);
            visit("superBingoReward", superBingoReward);
            visit("gridRewardsInnactiveTimer", gridRewardsInnactiveTimer);
            visit("gridRewardsActiveTimer", gridRewardsActiveTimer);
            visit("chestRequiredSoft", chestRequiredSoft);
            visit("chestRequiredKeys", chestRequiredKeys);
            visit("chestHardReward", chestHardReward);
            visit("firstBuildingPrice", firstBuildingPrice);
            visit("softCurrencyFloors", softCurrencyFloors);
            visit("hardCurrencyFloors", hardCurrencyFloors);
            visit("ballsFloors", ballsFloors);
            visit("tutoTotalSteps", tutoTotalSteps);
        }
    };

    engine::Result<> Apply(game::content::ContentReader& reader, const nlohmann::json& root);

    Tuning tuning_;
    bool x2 = false;
    std::function<void()> rewardedAction;
    std::optional<std::string> rewardedType;
    bool adReady = false;
};

} // namespace Data
