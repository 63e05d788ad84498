#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/reward_kinds.h"

// Every analytics event the game sends, one function each, with its parameters in the order they are sent.
namespace game::analytics {

/// "Soft_currency" {"Floor"}: the soft currency reached a threshold.
void SoftCurrency(int64_t _floor);
/// "Hard_currency" {"Floor"}.
void HardCurrency(int64_t _floor);
/// "Balls" {"Floor"}.
void Balls(int64_t _floor);
/// "Fruit": one more fruit kind than ever held at once.
void Fruit();
/// "Rewarded_impression" {"Type"}: "OutOfBalls", "PowerUp", "OneMoreBall" or "X2Island".
void RewardedImpression(std::string_view _type);
/// "Buy_balls".
void BuyBalls();
/// "Buy_skin" {"Type": skin index}.
void BuySkin(int64_t _index);
/// "Bingo".
void Bingo();
/// "Buy_building" {"Type": building index}.
void BuyBuilding(int64_t _index);
/// "Building_reward" {"Type": the reward type's name, e.g. "SoftCurrency"; "Amount"}.
void BuildingReward(Data::RewardType _rewardType, int64_t _amount);

/// How a chest was opened.
enum class ChestOpenHow { Key, Soft };
/// "Chest_open" {"How": "Key" or "Soft"; "Chest": chest index}.
void ChestOpen(ChestOpenHow _how, int64_t _chest);
/// "Out_of_balls".
void OutOfBalls();

} // namespace game::analytics
