#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/board/launcher_links.h"
#include "game/data/player_data.h"
#include "game/powerups/power_up.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
class ScreenManager;
namespace board {
class Cones;
}
namespace bingo {
class BingoTrigger;
class Grid;
} // namespace bingo
} // namespace game

namespace game::powerups {

/// The power-up cycle of the board screen: one power-up at a time slides in at the side of the board with a
/// countdown while a rewarded video is ready, is taken through the popup (free for a new player's tutorial
/// power-ups) and runs its effect; an offer not taken in time is withdrawn and the next one prepared. The countdown
/// stands still while a popup holds the screen. The order is random, weighted by each power-up's `probability`.
///
/// It sits on the launcher's object and is the launcher's pinball counter: `pinballs` is spent by the throws.
class PowerUps : public engine::Behaviour, public board::PinballCounter {
public:
    PowerUps(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// Seconds of the button's and the countdown's slides.
    static constexpr float kSlideSeconds = 0.5f;
    /// Balls of an avalanche, dropped within this radius of the drop marker.
    static constexpr int kAvalancheBalls = 15;
    static constexpr float kAvalancheRadius = 2.2f;
    static constexpr int32_t kPinballThrows = 10;
    static constexpr float kSecondDrawDelay = 1.5f;
    /// The button's tint while it cannot be tapped (a timed power-up runs, or no offer stands).
    static constexpr engine::Color kGreyedTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Set by the screen builder.
    engine::Ref<board::Cones> cones;
    engine::Ref<bingo::Grid> grid;
    engine::Ref<bingo::BingoTrigger> bingoTrigger;
    engine::Ref<ScreenMain> main;
    /// Gives the avalanche's balls the size of thrown ones.
    engine::Ref<ScreenManager> screenManager;
    /// Every power-up, in the authored order.
    std::vector<PowerUp> powerUps;
    /// The current order; it grows by one weighted set at each build.
    std::vector<PowerUp> powerUpsOrder;
    /// The tutorial power-ups, in the authored order; offered free, the next one at the player's count of those
    /// taken, until all are taken.
    std::vector<PowerUp> tutoPowerUps;
    engine::ObjectHandle powerUpButtonObject;
    engine::ObjectHandle timerObject;
    /// Their x marks where the button and the countdown hide and where they show.
    engine::ObjectHandle powerUpButtonHiddenPosition;
    engine::ObjectHandle powerUpButtonVisiblePosition;
    engine::Ref<engine::ui::Image> powerUpButtonImage;
    engine::Ref<engine::ui::Label> timerText;
    /// Where the avalanche drops its balls and where the bomb's flash shows.
    engine::ObjectHandle spawnPosition;
    engine::ObjectHandle bombPosition;
    /// The reward popup and ball templates.
    std::string rewardPopup;
    std::string ball;
    engine::Ref<engine::ui::Label> popupName;
    engine::Ref<engine::ui::Label> popupDescription;
    engine::Ref<engine::ui::Image> popupIcon;
    engine::Ref<engine::ui::Button> popupFreeButton;
    engine::ObjectHandle popupFreeButtonObject;
    engine::ObjectHandle popupRewardedButtonObject;
    /// Interactable only while an offer stands.
    engine::Ref<engine::ui::Button> powerUpButton;
    /// Position in `powerUpsOrder` of the next power-up to prepare.
    int32_t powerUpIndex = 0;
    /// Seconds left in the current status.
    float timer = 60.0f;
    /// The effect of the prepared power-up, which the popup registers for the rewarded video.
    std::function<void()> rewardedAction;
    std::string powerUpName;
    PowerUpStatus powerUpStatus = PowerUpStatus::running;

    /// The creation steps: the first order, the button hidden until the first countdown ends, the tutorial list, the
    /// normal tube speed and no double rewards.
    void Start() override;
    /// The countdown, unless a popup holds the screen.
    void Update() override;

    /// Applies the transition of the current status.
    void PowerUpStatusUpdate();
    /// Appends one weighted set to the order, shuffles it and prepares a power-up from its start.
    void SetPowerUpsOrder();
    /// Prepares the next power-up: a tutorial one while the player has tutorial power-ups left, else the next of the
    /// order (building it again when it is used up).
    void SetNextPowerUp();
    /// Shows the prepared power-up on the button and in the popup again (another offer may have written the popup).
    void ShowPreparedPowerUp();

    // The effects, each ending with the status update that moves the cycle on.
    void Cascade();
    void SlowDown();
    void PinBall();
    void Bomb();
    void x2();
    void RemoveBlocks();
    void Give1BingoNumber();
    void BingoDraw2Numbers();
    /// The countdown's text: whole seconds, halves to the even one, then "s" (9.5 → "10s", 8.5 → "8s").
    static std::string CountdownText(float seconds);
    /// The effect a power-up's name chooses; a name outside the table draws two numbers.
    std::function<void()> EffectOf(const std::string& name);

private:
    /// Puts the power-up's pictures and texts on the button and in the popup, with the free or the video button.
    void Show(const PowerUp& powerUp, bool free);
    void SetButtonInteractable(bool interactable);
    /// Slides the button and the countdown to the marker's x, and prepares the next power-up when asked once the
    /// button's slide has ended.
    void SlideTo(const engine::ObjectHandle& marker, bool prepareNextAfter);
    /// The end of an effect: the status it leaves and the update.
    void Finish(PowerUpStatus status);
    /// The end of the first countdown: the button and the countdown take the hidden place and show.
    void PlaceHidden();

    /// The prepared power-up as last shown, for showing it again.
    PowerUp shown_;
    bool shownFree_ = false;
};

} // namespace game::powerups
