#pragma once

#include <functional>

#include "game/data/reward_kinds.h"

namespace game {

/// The screen's main controller as the board, the bingo and the power-ups see it: the one road for shown payments
/// and spendings, and whether a popup holds the screen.
class ScreenMain {
public:
    using RewardType = Data::RewardType;
    using FruitType = Data::FruitType;

    virtual ~ScreenMain() = default;
    /// Pays (> 0) or spends (< 0) and shows the new value; 0 only refreshes the counter.
    virtual void UpdateIndicators(RewardType _rewardType, float _currency, FruitType _fruitType = FruitType::None) = 0;
    /// True while a popup holds the screen: no drops, the power-up timer stands still.
    virtual bool IsGameInnactive() const = 0;
    /// Set while a popup holds the screen: blocks drops, stops the power-up timer and the screen's listed buttons.
    virtual void GameInnactive(bool _gameInnactive) = 0;
    /// Turns the screen's listed buttons off and leaves drops on: a tutorial step whose point is a drop.
    virtual void HoldControls() = 0;
    /// Set while a step of the tutorial holds the screen: a popup that frees the screen as it closes gives it back to
    /// the step, which locks it again as it wants. Empty: the screen goes back to the player.
    virtual void SetTutorialLock(std::function<void()> lock) = 0;
};

} // namespace game
