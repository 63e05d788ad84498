#include "game/tutorial/tuto_tumblo.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/hud/screen_main.h"
#include "game/ui/fade.h"

namespace game::tutorial {

using RewardType = Data::GameData::RewardType;

void TutoTumblo::Start() {
    softCurrencyStart = playerData.SoftCurrencyNumber();
    if (playerData.Gdpr()) {
        TutoInit();
    }
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        group->alpha = 0;
        // The finger lies over the controls it points at: taps go through it.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (engine::DisplayObject* hand = finger.get(); hand != nullptr && Finished()) {
        hand->SetActive(false);
    }
    if (engine::DisplayObject* popup = islandTutoPopup.get()) {
        IslandTutoPopupMotion().Hide(*popup);
    }
}

void TutoTumblo::Update() {
    // Only a tutorial started on this screen with the player's consent counts the goal: a reset in the settings sets
    // the step back to 0 and the consent to false in the middle of play, and that player meets the consent popup and
    // the tutorial again at the next board.
    if (started_ && playerData.Gdpr() && playerData.TutoStep() == 0 && StepZeroGoalReached()) {
        TutoStepValidate(0);
    }
}

bool TutoTumblo::Finished() const {
    return playerData.TutoStep() >= gameData.TutoTotalSteps();
}

bool TutoTumblo::StepZeroGoalReached() const {
    return playerData.SoftCurrencyNumber() - softCurrencyStart > kStepZeroGoal;
}

bool TutoTumblo::ShownHere(int32_t step) const {
    return step >= 0 && static_cast<size_t>(step) < stepPosition.size();
}

engine::ui::Button* TutoTumblo::ActiveButton(int32_t step) const {
    if (step < 0 || static_cast<size_t>(step) >= activeButton.size()) {
        return nullptr;
    }
    return activeButton[static_cast<size_t>(step)].get();
}

void TutoTumblo::TutoInit() {
    started_ = true;
    if (StepZeroGoalReached() && playerData.TutoStep() == 0) {
        playerData.TutoIncrement(); // done before it was shown: no animation
    }
    TutoStep(playerData.TutoStep());
}

void TutoTumblo::TutoStep(int32_t _step) {
    // A step of the island locks nothing here: the board stays playable until the player goes there (a board that
    // locked every control without a finger to follow would hold the player for good).
    if (Finished() || !ShownHere(_step)) {
        return;
    }
    engine::DisplayObject* hand = finger.get();
    if (hand != nullptr) {
        hand->SetLocalScale({1, 1, 1});
    }
    LockForStep();
    engine::Ref<TutoTumblo> self(this);
    engine().tweens().DelayedCall(kShowDelay, [self, _step] {
        if (TutoTumblo* tutorial = self.get()) {
            tutorial->ShowFinger(_step);
        }
    });
}

void TutoTumblo::LockForStep() {
    ScreenMain* screenMain = main.get();
    const int32_t step = playerData.TutoStep();
    if (screenMain == nullptr) {
        return;
    }
    // A step of the island, the end of the tutorial or a reset of the player (no consent any more) holds nothing.
    if (Finished() || !ShownHere(step) || !playerData.Gdpr()) {
        screenMain->SetTutorialLock(nullptr);
        return;
    }
    if (step == 0) {
        screenMain->HoldControls(); // drops are the point of step 0
    } else {
        screenMain->GameInnactive(true);
    }
    if (engine::ui::Button* button = ActiveButton(step)) {
        button->interactable = true;
    }
    // The step holds the screen until it is done: a popup opened and closed over it (a power-up's, the invitation
    // itself) gives the screen back to the step, not to the player.
    engine::Ref<TutoTumblo> self(this);
    screenMain->SetTutorialLock([self] {
        if (TutoTumblo* tutorial = self.get()) {
            tutorial->LockForStep();
        }
    });
}

void TutoTumblo::ShowFinger(int32_t step) {
    // The step may have been done during the delay; the next one shows itself.
    if (playerData.TutoStep() != step) {
        return;
    }
    engine::DisplayObject* hand = finger.get();
    const engine::DisplayObject* place = stepPosition[static_cast<size_t>(step)].get();
    if (hand != nullptr && place != nullptr) {
        hand->SetPosition(place->position());
    }
    if (playerData.TutoStep() == 1) {
        if (hand != nullptr) {
            hand->SetRotation(kStepOneRotation);
        }
        IslandTutoPopupOpen();
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& show = tweens.NewSequence();
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        show.Append(ui::Fade(*group, 1, kFadeInSeconds));
    } else {
        show.AppendInterval(kFadeInSeconds);
    }
    engine::Ref<TutoTumblo> self(this);
    show.AppendCallback([self, step] {
        TutoTumblo* tutorial = self.get();
        engine::DisplayObject* pulsing = tutorial != nullptr ? tutorial->finger.get() : nullptr;
        if (pulsing == nullptr || tutorial->playerData.TutoStep() != step) {
            return;
        }
        tutorial->pulse_ = tutorial->engine()
                               .tweens()
                               .Scale(*pulsing, kPulseScale, kPulseSeconds)
                               .SetLoops(-1, engine::tween::LoopType::Yoyo)
                               .handle();
    });
}

void TutoTumblo::TutoStepValidate(int32_t _step) {
    if (playerData.TutoStep() == 1) {
        RaiseSoftCurrencyToFirstBuilding();
    }
    if (_step != playerData.TutoStep()) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    pulse_.Kill();
    playerData.TutoIncrement();
    engine::tween::Sequence& hide = tweens.NewSequence();
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        hide.Append(ui::Fade(*group, 0, kFadeOutSeconds));
    } else {
        hide.AppendInterval(kFadeOutSeconds);
    }
    engine::Ref<TutoTumblo> self(this);
    hide.AppendCallback([self] {
        if (TutoTumblo* tutorial = self.get()) {
            tutorial->TutoStep(tutorial->playerData.TutoStep());
        }
    });
}

void TutoTumblo::RaiseSoftCurrencyToFirstBuilding() {
    const auto price = static_cast<double>(gameData.FirstBuildingPrice());
    const double soft = playerData.SoftCurrencyNumber();
    if (!(soft < price)) {
        return;
    }
    // Amounts travel as 32-bit floats: 100 − 0.3 rounds down to 99.69999695, which would leave the player a hair
    // short of the building the tutorial sends them to buy. Round the amount up instead.
    auto amount = static_cast<float>(price - soft);
    while (soft + static_cast<double>(amount) < price && std::isfinite(amount)) {
        amount = std::nextafter(amount, std::numeric_limits<float>::infinity());
    }
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, amount);
}

void TutoTumblo::IslandTutoPopupOpen() {
    if (engine::DisplayObject* popup = islandTutoPopup.get()) {
        IslandTutoPopupMotion().OpenAndHold(*popup, main);
    }
    if (engine::ui::Button* button = ActiveButton(1)) {
        button->interactable = true;
    }
}

void TutoTumblo::IslandTutoPopupClose() {
    if (engine::DisplayObject* popup = islandTutoPopup.get()) {
        IslandTutoPopupMotion().CloseAndRelease(*popup, main);
    }
}

} // namespace game::tutorial
