#include "game/hud/main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/hud/counter_roll.h"
#include "game/rewards/reward_popup.h"
#include "game/services/analytics_events.h"
#include "game/text/number_format.h"
#include "game/ui/shown.h"

namespace game {
namespace {

using ui::SetText;

// Reports every threshold of an ascending list that the value has reached since the last report, in order.
template <typename Value, typename Threshold>
void ReportFloors(const std::vector<int32_t>& floors, int32_t (Data::PlayerData::*counter)() const, Value value,
                  Threshold asValue, void (Data::PlayerData::*increment)(), void (*report)(int64_t),
                  Data::PlayerData& playerData) {
    while (true) {
        const int32_t k = (playerData.*counter)();
        if (k < 0 || k >= static_cast<int32_t>(floors.size()) || value < asValue(floors[static_cast<size_t>(k)])) {
            return;
        }
        report(floors[static_cast<size_t>(k)]);
        (playerData.*increment)();
    }
}

// A counter whose number changes gives a little pulse, so a pay-out is seen where it lands. A pulse still running
// gives way to the next, from the counter's rest size.
constexpr float kPulseGrowth = 0.12f;
constexpr float kPulseSeconds = 0.25f;

void SetCounterText(engine::tween::TweenManager& tweens, const engine::Ref<engine::ui::Label>& label, std::string text,
                    engine::tween::TweenHandle& pulse) {
    engine::ui::Label* shown = label.get();
    if (shown == nullptr || shown->text == text) {
        return;
    }
    shown->text = std::move(text);
    engine::DisplayObject* counter = shown->object().parent();
    if (counter == nullptr) {
        return;
    }
    pulse.Kill();
    counter->SetLocalScale(engine::Vec3::One());
    pulse = tweens.PunchScale(*counter, {kPulseGrowth, kPulseGrowth, 0}, kPulseSeconds, 1, 0.5f).handle();
}

// The counter's drawn number rolls to the new value (its label's text has it at once).
void RollCounter(const engine::Ref<engine::ui::Label>& label, double value) {
    if (engine::ui::Label* shown = label.get()) {
        if (auto* roll = shown->object().GetComponent<CounterRoll>()) {
            roll->RollTo(value);
        }
    }
}

void AddRoll(const engine::Ref<engine::ui::Label>& label, CounterRoll::Format format) {
    if (engine::ui::Label* shown = label.get()) {
        shown->object().AddComponent<CounterRoll>(std::move(format));
    }
}

} // namespace

void Main::Awake() {
    engine().tweens().KillAll();
}

void Main::Start() {
    AddRoll(softCurrencyNumberText, [](double value) { return text::FormatGrouped(std::round(value)); });
    AddRoll(hardCurrencyNumberText,
            [](double value) { return text::FormatGroupedTwoDecimals(static_cast<float>(value)); });
    AddRoll(ballsNumberText, [](double value) { return text::FormatGrouped(std::round(value)); });
    UpdateIndicators(RewardType::SoftCurrency, 0);
    UpdateIndicators(RewardType::HardCurrency, 0);
    UpdateIndicators(RewardType::Fruit, 0);
    UpdateIndicators(RewardType::Balls, 0);
    GameInnactive(false);
    TimerUpdate();
}

void Main::UpdateIndicators(RewardType _rewardType, float _currency, FruitType _fruitType) {
    const bool changes = _rewardType == RewardType::SoftCurrency || _rewardType == RewardType::HardCurrency ||
                         _rewardType == RewardType::Balls || _rewardType == RewardType::Fruit ||
                         _rewardType == RewardType::Keys;
    if (changes && _currency != 0) {
        playerData.ChangeCurrencyValue(_rewardType, _currency, _fruitType);
    }
    switch (_rewardType) {
    case RewardType::SoftCurrency:
        SetCounterText(engine().tweens(), softCurrencyNumberText, text::FormatGrouped(playerData.SoftCurrencyNumber()),
                       softPulse_);
        RollCounter(softCurrencyNumberText, playerData.SoftCurrencyNumber());
        ReportFloors(
            gameData.SoftCurrencyFloors(), &Data::PlayerData::SoftCurrencyFloor, playerData.SoftCurrencyNumber(),
            [](int32_t floor) { return static_cast<double>(floor); }, &Data::PlayerData::IncrementSoftCurrencyFloor,
            &analytics::SoftCurrency, playerData);
        break;
    case RewardType::HardCurrency:
        SetCounterText(engine().tweens(), hardCurrencyNumberText,
                       text::FormatGroupedTwoDecimals(playerData.HardCurrencyNumber()), hardPulse_);
        RollCounter(hardCurrencyNumberText, playerData.HardCurrencyNumber());
        ReportFloors(
            gameData.HardCurrencyFloors(), &Data::PlayerData::HardCurrencyFloor, playerData.HardCurrencyNumber(),
            [](int32_t floor) { return static_cast<float>(floor); }, &Data::PlayerData::IncrementHardCurrencyFloor,
            &analytics::HardCurrency, playerData);
        break;
    case RewardType::Balls:
        if (playerData.OutOfBalls()) {
            return; // the counter keeps showing the cooldown
        }
        SetCounterText(engine().tweens(), ballsNumberText,
                       text::FormatGrouped(static_cast<double>(playerData.BallsNumber())), ballsPulse_);
        RollCounter(ballsNumberText, playerData.BallsNumber());
        if (auto* label = ballsNumberText.get()) {
            label->color = kBallsTextColor;
        }
        ReportFloors(
            gameData.BallsFloors(), &Data::PlayerData::BallsFloor, playerData.BallsNumber(),
            [](int32_t floor) { return floor; }, &Data::PlayerData::IncrementBallsFloor, &analytics::Balls, playerData);
        break;
    case RewardType::Fruit:
        ShowFruits();
        break;
    default:
        break; // keys are not shown; soft-to-hard changes nothing here
    }
}

void Main::ShowFruits() {
    int32_t kinds = 0;
    for (const auto& fruit : playerData.Fruits()) {
        kinds += fruit.number >= 1 ? 1 : 0;
    }
    SetCounterText(engine().tweens(), fruitsNumberText, std::to_string(kinds) + "/15", fruitsPulse_);
    // "Fruit" goes once per kind beyond the most kinds ever held at once. A count below zero (a damaged save) is
    // taken as none reported, so no more events go than kinds are held.
    if (playerData.FruitsTypesNumber() < kinds) {
        for (int32_t i = std::max(playerData.FruitsTypesNumber(), 0); i < kinds; ++i) {
            analytics::Fruit();
        }
        playerData.SetFruitTypesNumber(kinds);
    }
}

void Main::GameInnactive(bool _gameInnactive) {
    gameInnactive = _gameInnactive;
    for (const auto& button : buttonsToDeactivate) {
        if (auto* shown = button.get()) {
            shown->interactable = !_gameInnactive;
        }
    }
    if (!_gameInnactive && tutorialLock_) {
        tutorialLock_();
    }
}

void Main::HoldControls() {
    GameInnactive(true);
    gameInnactive = false;
}

std::string Main::FormatNumber(float num, bool _onlyMillion) {
    // An infinity stays one through every division below and would recurse for ever.
    if (!std::isfinite(num)) {
        return text::FormatGrouped(num);
    }
    if (num >= 1'000'000.0f) {
        return FormatNumber(num / 1'000'000.0f, false) + "M";
    }
    if (_onlyMillion) {
        return text::FormatGrouped(num);
    }
    if (num >= 100'000.0f) {
        return FormatNumber(num / 1'000.0f, false) + "K";
    }
    if (num >= 10'000.0f) {
        return text::FormatOneOptionalDecimal(static_cast<double>(num) / 1000.0) + "K";
    }
    return text::FormatGrouped(num);
}

void Main::TimerUpdate() {
    const engine::Ticks now = engine().clock().Now();
    // A start after the clock's present (the clock ran ahead and was put right) would stretch the cooldown by the
    // clock's error, years perhaps: it starts now instead, so that no more than the cooldown is left.
    if (playerData.OutOfBalls() && playerData.OutOfBallsAt() > now) {
        playerData.SetOutOfBallsAt(now);
    }
    const auto elapsed = static_cast<float>(engine::SecondsBetween(playerData.OutOfBallsAt(), now));
    const auto coolDown = static_cast<float>(gameData.BallsCoolDown());
    if (elapsed > coolDown && playerData.OutOfBalls()) {
        PayBallsRefill();
        playerData.SetOutOfBalls(false);
    } else if (playerData.OutOfBalls()) {
        playerData.SetOutOfBalls(true);
        playerData.SetOutOfBallsTimer(coolDown - elapsed);
    }
}

void Main::Update() {
    if (!playerData.OutOfBalls()) {
        return;
    }
    playerData.CountDownOutOfBallsTimer(playerData.OutOfBallsTimer() - engine().time().deltaTime);
    if (playerData.OutOfBallsTimer() >= 1.0f) {
        ShowBallsCountdown();
    } else {
        playerData.SetOutOfBalls(false);
        PayBallsRefill();
    }
}

void Main::PayBallsRefill() {
    const auto refill = static_cast<float>(gameData.BallsRefill());
    UpdateIndicators(RewardType::Balls, refill);
    engine::ui::Label* counter = ballsNumberText.get();
    if (counter == nullptr || rewardPopup.empty()) {
        return;
    }
    engine::DisplayObject& copy = screen().Spawn(rewardPopup, &counter->object());
    // Just under the counter, so the new count stays readable.
    copy.SetLocalPosition({0.0f, -kRefillPopupBelow, 0.0f});
    if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
        popup->Animation(true, refill, RewardType::Balls, true, kRefillPopupScale, kRefillPopupSeconds, false, {});
    }
}

void Main::ShowBallsCountdown() {
    // The cooldown's clock takes the counter's place: a roll under way stops.
    if (engine::ui::Label* counter = ballsNumberText.get()) {
        counter->shownText.clear();
        if (auto* roll = counter->object().GetComponent<CounterRoll>()) {
            roll->Stop();
        }
    }
    const int rounded = text::RoundHalfToEven(playerData.OutOfBallsTimer());
    SetText(ballsNumberText, text::FormatTwoDigits(rounded / 60) + ":" + text::FormatTwoDigits(rounded % 60));
}

void Main::OnApplicationFocus(bool focused) {
    if (focused) {
        TimerUpdate();
    }
}

void Main::OnApplicationPause(bool paused) {
    if (!paused) {
        TimerUpdate();
    }
}

} // namespace game
