/*
 * Gives game events a function each, so that event and parameter names are spelled in one place,
 * and passes them to AnalyticsManager::LogEvent. Nothing is kept here. Callers need not wait for
 * the service: the manager queues events until its start-up check succeeds, and drops them if the
 * check failed or no manager exists.
 */
#include "game/services/analytics_events.h"

#include <string>

#include "game/data/reward_kinds.h"
#include "game/services/analytics_manager.h"

namespace game::analytics {
namespace {

using Parameter = AnalyticsManager::Parameter;

void Floor(std::string_view name, int64_t floor) {
    AnalyticsManager::LogEvent(name, {Parameter{"Floor", floor}});
}

} // namespace

void SoftCurrency(int64_t _floor) {
    Floor("Soft_currency", _floor);
}
void HardCurrency(int64_t _floor) {
    Floor("Hard_currency", _floor);
}
void Balls(int64_t _floor) {
    Floor("Balls", _floor);
}
void Fruit() {
    AnalyticsManager::LogEvent("Fruit");
}

// The type is copied into a string, because a queued event can outlast the caller's view.
void RewardedImpression(std::string_view _type) {
    AnalyticsManager::LogEvent("Rewarded_impression", {Parameter{"Type", std::string(_type)}});
}

void BuyBalls() {
    AnalyticsManager::LogEvent("Buy_balls");
}
// "Type" carries a number here, but text in the rewarded impression and building reward events.
void BuySkin(int64_t _index) {
    AnalyticsManager::LogEvent("Buy_skin", {Parameter{"Type", _index}});
}
void Bingo() {
    AnalyticsManager::LogEvent("Bingo");
}
void BuyBuilding(int64_t _index) {
    AnalyticsManager::LogEvent("Buy_building", {Parameter{"Type", _index}});
}

void BuildingReward(Data::RewardType _rewardType, int64_t _amount) {
    AnalyticsManager::LogEvent("Building_reward", {Parameter{"Type", std::string(Data::RewardTypeName(_rewardType))},
                                                   Parameter{"Amount", _amount}});
}

// Any way of opening other than Key is reported as "Soft".
void ChestOpen(ChestOpenHow _how, int64_t _chest) {
    AnalyticsManager::LogEvent("Chest_open", {Parameter{"How", std::string(_how == ChestOpenHow::Key ? "Key" : "Soft")},
                                              Parameter{"Chest", _chest}});
}

void OutOfBalls() {
    AnalyticsManager::LogEvent("Out_of_balls");
}

} // namespace game::analytics
