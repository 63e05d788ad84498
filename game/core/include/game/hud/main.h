#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"
#include "game/hud/screen_main.h"

namespace Data {
class GameData;
}

namespace game {

/// The controller of a playing screen: its currency counters, the one road for shown payments and spendings
/// (`UpdateIndicators`, which also reports the analytics floors), the balls cooldown, and the inactive flag that
/// popups set while they hold the screen.
class Main : public engine::Behaviour, public ScreenMain {
public:
    Main(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// True while a popup holds the screen: no drops, the power-up timer stands still.
    bool gameInnactive = false;
    std::vector<engine::Ref<engine::ui::Button>> buttonsToDeactivate;
    engine::Ref<engine::ui::Label> ballsNumberText;
    engine::Ref<engine::ui::Label> softCurrencyNumberText;
    engine::Ref<engine::ui::Label> hardCurrencyNumberText;
    engine::Ref<engine::ui::Label> fruitsNumberText;
    /// The interface reward popup that shows the cooldown's refill over the balls counter.
    std::string rewardPopup;

    void UpdateIndicators(RewardType _rewardType, float _currency, FruitType _fruitType = FruitType::None) override;
    bool IsGameInnactive() const override { return gameInnactive; }
    void GameInnactive(bool _gameInnactive) override;
    void HoldControls() override;
    void SetTutorialLock(std::function<void()> lock) override { tutorialLock_ = std::move(lock); }
    /// The short text of a price: 950, 12.3K, 150K, 2M.
    static std::string FormatNumber(float num, bool _onlyMillion);
    /// Recomputes the balls cooldown from the clock.
    void TimerUpdate();

    /// The balls counter's colour whenever it shows a count.
    static constexpr engine::Color kBallsTextColor{0.2f, 0.2f, 0.2f, 1.0f};
    /// The refill's reward popup over the counter: its peak scale and each half of its flare.
    static constexpr float kRefillPopupScale = 1.5f;
    static constexpr float kRefillPopupSeconds = 0.3f;
    /// How far under the counter's middle it shows, in canvas units.
    static constexpr float kRefillPopupBelow = 130.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowFruits();
    void ShowBallsCountdown();
    /// Pays the cooldown's refill and shows it like every other pay-out.
    void PayBallsRefill();

    /// Each counter's pulse, which gives way to the next one.
    engine::tween::TweenHandle softPulse_;
    engine::tween::TweenHandle hardPulse_;
    engine::tween::TweenHandle ballsPulse_;
    engine::tween::TweenHandle fruitsPulse_;
    std::function<void()> tutorialLock_;
};

} // namespace game
