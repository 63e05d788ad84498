/*
 * Runs the cycle in which the power-up button waits off screen, slides in as an offer and slides
 * out again. Update counts timer down, and at zero PowerUpStatusUpdate enters the phase that
 * powerUpStatus names and then stores the one to follow, so the status tells what comes next, not
 * what is on screen. An effect cuts in by setting the status itself and calling the same update.
 * Each slide out ends in SetNextPowerUp, which picks the next offer and prepares its effect.
 */
#include "game/powerups/power_ups.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/hud/screen_main.h"
#include "game/text/number_format.h"

namespace game::powerups {

void PowerUps::Start() {
    // This first preparation finds tutoPowerUps still empty and draws from the weighted order; the
    // slide started below prepares again at its end, with the tutorial list filled.
    SetPowerUpsOrder();
    powerUpStatus = PowerUpStatus::between;
    PowerUpStatusUpdate();
    // Hidden until the first countdown ends; the slide above moves them off meanwhile.
    if (engine::DisplayObject* button = powerUpButtonObject.get()) {
        button->SetActive(false);
    }
    if (engine::DisplayObject* countdown = timerObject.get()) {
        countdown->SetActive(false);
    }
    timer = static_cast<float>(gameData.PowerUpBetweenDuration());
    engine::Ref<PowerUps> self(this);
    engine().tweens().DelayedCall(timer, [self] {
        if (PowerUps* powerUps = self.get()) {
            powerUps->PlaceHidden();
        }
    });
    // Every board screen lists them: the counter of those taken picks the next, so a player who left the board
    // with some of them untaken is offered the rest (the card's one-more-number offer waits for all of them).
    for (const PowerUp& powerUp : powerUps) {
        if (powerUp.tuto) {
            tutoPowerUps.push_back(powerUp);
        }
    }
    // The timed effects keep their state in gameData, so both are put back to normal for a new
    // board.
    gameData.BingoTubeNormalSpeed(true);
    gameData.ChangeX2(false);
}

// Start left both objects inactive, and they stay so if one of the three is missing. The countdown
// takes only the marker's x and keeps its own height.
void PowerUps::PlaceHidden() {
    engine::DisplayObject* button = powerUpButtonObject.get();
    engine::DisplayObject* countdown = timerObject.get();
    const engine::DisplayObject* hidden = powerUpButtonHiddenPosition.get();
    if (button == nullptr || countdown == nullptr || hidden == nullptr) {
        return;
    }
    button->SetPosition(hidden->position());
    const engine::Vec3 at = countdown->position();
    countdown->SetPosition({hidden->position().x, at.y, at.z});
    button->SetActive(true);
    countdown->SetActive(true);
}

void PowerUps::Update() {
    if (const ScreenMain* screenMain = main.get(); screenMain != nullptr && screenMain->IsGameInnactive()) {
        return;
    }
    timer -= engine().time().deltaTime;
    if (engine::ui::Label* label = timerText.get()) {
        label->text = CountdownText(timer);
    }
    if (timer <= 0) {
        PowerUpStatusUpdate();
    }
}

std::string PowerUps::CountdownText(float seconds) {
    return std::to_string(text::RoundHalfToEven(seconds)) + "s";
}

// Left alone, the cycle alternates between the hidden wait and the offer. An effect that finishes
// with running adds its own countdown with the button greyed, and the between stored there then
// hides the button.
void PowerUps::PowerUpStatusUpdate() {
    switch (powerUpStatus) {
    case PowerUpStatus::button:
        // Offers wait for a video, tutorial ones too; the update is tried again every frame.
        if (!gameData.AdReady()) {
            return;
        }
        powerUpStatus = PowerUpStatus::between;
        timer = static_cast<float>(gameData.PowerUpButtonDuration());
        SetButtonInteractable(true);
        SlideTo(powerUpButtonVisiblePosition, false);
        return;
    case PowerUpStatus::running:
        powerUpStatus = PowerUpStatus::between;
        timer = static_cast<float>(gameData.PowerUpRunningDuration());
        SetButtonInteractable(false);
        return;
    case PowerUpStatus::between:
        powerUpStatus = PowerUpStatus::button;
        timer = static_cast<float>(gameData.PowerUpBetweenDuration());
        SetButtonInteractable(false);
        SlideTo(powerUpButtonHiddenPosition, true);
        return;
    }
}

void PowerUps::SlideTo(const engine::ObjectHandle& marker, bool prepareNextAfter) {
    engine::tween::TweenManager& tweens = engine().tweens();
    const engine::DisplayObject* target = marker.get();
    engine::DisplayObject* button = powerUpButtonObject.get();
    engine::DisplayObject* countdown = timerObject.get();
    engine::tween::Sequence& slide = tweens.NewSequence();
    if (target != nullptr && button != nullptr) {
        slide.Append(tweens.MoveX(*button, target->position().x, kSlideSeconds));
    } else {
        // Stands in for the missing move, so that the callback still comes kSlideSeconds later.
        slide.AppendInterval(kSlideSeconds);
    }
    if (target != nullptr && countdown != nullptr) {
        slide.Join(tweens.MoveX(*countdown, target->position().x, kSlideSeconds));
    }
    // The next offer is filled in only after the slide out, so the picture does not change while
    // the button is leaving.
    if (prepareNextAfter) {
        engine::Ref<PowerUps> self(this);
        slide.AppendCallback([self] {
            if (PowerUps* powerUps = self.get()) {
                powerUps->SetNextPowerUp();
            }
        });
    }
}

void PowerUps::SetButtonInteractable(bool interactable) {
    if (engine::ui::Button* button = powerUpButton.get()) {
        button->interactable = interactable;
    }
    if (engine::ui::Image* picture = powerUpButtonImage.get()) {
        picture->color = interactable ? engine::Color::White() : kGreyedTint;
    }
}

// Each power-up goes in as often as its probability says: 3 and 1 add four entries, three of them
// the first power-up, and 0 adds none. They join the entries already held, which also ends the
// recursion with SetNextPowerUp: a lone entry is used up at index 1 of 1, the rebuild makes it
// two, and index 1 of 2 asks for no other. Clearing the order first would make that case recurse
// without end.
void PowerUps::SetPowerUpsOrder() {
    size_t added = 0;
    for (const PowerUp& powerUp : powerUps) {
        for (int32_t copy = 0; copy < powerUp.probability; ++copy) {
            powerUpsOrder.push_back(powerUp);
            ++added;
        }
    }
    // With nothing to offer the order would be built again for ever.
    if (added == 0) {
        return;
    }
    engine::Random fresh(static_cast<uint64_t>(engine().clock().Now()));
    fresh.Shuffle(powerUpsOrder);
    powerUpIndex = 0;
    SetNextPowerUp();
}

// Tutorial offers come first, picked by the player's counter: with two of them, counters 0 and 1
// give a free offer and 2 moves on to the weighted order. A free offer leaves powerUpIndex alone,
// so it uses up no entry of the order.
void PowerUps::SetNextPowerUp() {
    const int32_t tutorialsTaken = playerData.PowerUpTutoCounter();
    if (tutorialsTaken >= 0 && tutorialsTaken < static_cast<int32_t>(tutoPowerUps.size())) {
        const PowerUp powerUp = tutoPowerUps[static_cast<size_t>(tutorialsTaken)];
        Show(powerUp, true);
        if (engine::ui::Button* free = popupFreeButton.get()) {
            // The layout's own listeners (closing the popup) stay; the effect runs before the counter rises.
            free->onClick.RemoveAllListeners();
            free->onClick.AddListener(EffectOf(powerUp.name));
            engine::Ref<PowerUps> self(this);
            free->onClick.AddListener([self] {
                if (PowerUps* powerUps = self.get()) {
                    powerUps->playerData.IncrementPowerUpTutoCounter();
                }
            });
        }
    } else if (powerUpIndex >= 0 && powerUpIndex < static_cast<int32_t>(powerUpsOrder.size())) {
        const PowerUp powerUp = powerUpsOrder[static_cast<size_t>(powerUpIndex)];
        Show(powerUp, false);
        // Only stored here; PowerUpPopup passes it to gameData when the popup opens.
        rewardedAction = EffectOf(powerUp.name);
        ++powerUpIndex;
    }
    // The rebuild prepares the first of the new order in place of the one just prepared.
    if (powerUpIndex >= static_cast<int32_t>(powerUpsOrder.size())) {
        SetPowerUpsOrder();
    }
    if (powerUpIndex >= 0 && powerUpIndex < static_cast<int32_t>(powerUpsOrder.size())) {
        powerUpName = powerUpsOrder[static_cast<size_t>(powerUpIndex)].name;
    }
}

void PowerUps::Show(const PowerUp& powerUp, bool free) {
    shown_ = powerUp;
    shownFree_ = free;
    if (engine::ui::Image* picture = powerUpButtonImage.get()) {
        picture->sprite = powerUp.image;
    }
    if (engine::ui::Image* icon = popupIcon.get()) {
        icon->sprite = powerUp.iconImage;
    }
    if (engine::ui::Label* title = popupName.get()) {
        title->text = powerUp.name;
    }
    if (engine::ui::Label* description = popupDescription.get()) {
        description->text = powerUp.description;
    }
    if (engine::DisplayObject* freeButton = popupFreeButtonObject.get()) {
        freeButton->SetActive(free);
    }
    if (engine::DisplayObject* videoButton = popupRewardedButtonObject.get()) {
        videoButton->SetActive(!free);
    }
}

// The one-more-number offer writes into the same popup texts, so the prepared offer is written
// again before the popup opens for it. An empty name means nothing has been prepared yet. The copy
// keeps Show from assigning shown_ to itself.
void PowerUps::ShowPreparedPowerUp() {
    if (!shown_.name.empty()) {
        Show(PowerUp(shown_), shownFree_);
    }
}

} // namespace game::powerups
