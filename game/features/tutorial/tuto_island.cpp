/*
 * Leads the player through the island's tutorial steps with a pointing finger. The step saved in
 * the player's data decides what is shown: TutoStep holds the game and, after a delay, brings the
 * finger to that step's marker. A click on the step's button reaches TutoStepValidate, which
 * advances the saved step, fades the finger out and calls TutoStep again. The collect step
 * differs, as its finger waits for TutoStep4Part2.
 */
#include "game/tutorial/tuto_island.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/hud/screen_main.h"
#include "game/ui/fade.h"

namespace game::tutorial {
namespace {

// TutoStep locks the cross button in this step, and TutoStepValidate unlocks it in the collect
// step.
constexpr int32_t kBuyStep = 3;
constexpr int32_t kCollectStep = 4;
constexpr int32_t kLastStep = 5;
/// The finger picture points up and to the left; turned this far it points down and to the left.
constexpr float kPointDownTurn = 90.0f;

} // namespace

void TutoIsland::Start() {
    // Resumes at the saved step. The finger appears after a delay, so setting its opacity to zero
    // just below does not undo this.
    TutoStep(playerData.TutoStep());
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        group->alpha = 0;
    }
    if (engine::DisplayObject* hand = finger.get();
        hand != nullptr && playerData.TutoStep() >= gameData.TutoTotalSteps()) {
        hand->SetActive(false);
    }
    // After the screen's operations: the build list fills its rows for step 2 before the step is done.
    for (const int32_t step : {kFirstStep, kLastStep}) {
        // Step lists start at kFirstStep, so that step has index 0.
        const auto index = static_cast<size_t>(step - kFirstStep);
        if (index < activeButton.size()) {
            ValidateOnClick(activeButton[index].get(), step);
        }
    }
}

void TutoIsland::Update() {
    if (engine::ui::Label* text = debugText.get()) {
        text->text = std::to_string(playerData.TutoStep());
    }
}

void TutoIsland::ValidateOnClick(engine::ui::Button* button, int32_t step) {
    if (button == nullptr) {
        return;
    }
    // The button may outlive the tutorial, so the listener holds a Ref and does nothing once the
    // tutorial is gone.
    const engine::Ref<TutoIsland> self = this;
    button->onClick.AddListener([self, step] {
        if (TutoIsland* tutorial = self.get()) {
            tutorial->TutoStepValidate(step);
        }
    });
}

void TutoIsland::TutoStep(int32_t _step) {
    // The board's steps belong to the board: a player who reaches the island before them is not held here.
    if (playerData.TutoStep() >= gameData.TutoTotalSteps() || _step < kFirstStep) {
        return;
    }
    // The check above keeps _step at or over kFirstStep; a negative difference would wrap to a
    // huge index.
    const auto index = static_cast<size_t>(_step - kFirstStep);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
    if (engine::DisplayObject* hand = finger.get()) {
        // The last pulse may have been stopped at any size, so the finger goes back to full scale.
        hand->SetLocalScale({1, 1, 1});
    }
    if (playerData.TutoStep() == kBuyStep) {
        if (engine::ui::Button* cross = crossButton.get()) {
            cross->interactable = false;
        }
    }
    const engine::Ref<TutoIsland> self = this;
    engine().tweens().DelayedCall(kShowDelay, [self, index] {
        TutoIsland* tutorial = self.get();
        if (tutorial == nullptr || tutorial->playerData.TutoStep() == kCollectStep) {
            return; // the building shows step 4 once it stands
        }
        if (index < tutorial->stepPosition.size()) {
            if (const engine::DisplayObject* marker = tutorial->stepPosition[index].get()) {
                tutorial->PointAt(marker->position());
            }
        }
        tutorial->FadeInAndPulse(true, index);
    });
}

void TutoIsland::PointAt(engine::Vec3 at) {
    engine::DisplayObject* hand = finger.get();
    if (hand == nullptr) {
        return;
    }
    hand->SetPosition(at);
    // The hand reaches up from below to what stands high, and down from above to the bar at the bottom.
    const engine::DisplayObject* screenMiddle = hand->parent();
    // The finger's parent marks the middle: with it at y 0, a target at y -3 turns the finger by
    // 90 degrees, and one at y 0 or above leaves it upright.
    const bool low = screenMiddle != nullptr && at.y < screenMiddle->position().y;
    hand->SetRotation(low ? kPointDownTurn : 0);
}

void TutoIsland::TutoStep4Part2(engine::ui::Button* _buildingRewardButton, engine::Vec3 _buidlingRewardVector3) {
    PointAt(_buidlingRewardVector3);
    // This button comes with the call, not from activeButton, so its listener is added here. The
    // index 0 passed below goes unused because the flag is false.
    ValidateOnClick(_buildingRewardButton, kCollectStep);
    FadeInAndPulse(false, 0);
}

void TutoIsland::FadeInAndPulse(bool enableStepButton, size_t index) {
    engine::tween::TweenManager& tweens = engine().tweens();
    // The steps run in order: the button becomes usable, the finger fades in, then the pulse
    // starts.
    engine::tween::Sequence& show = tweens.NewSequence();
    if (enableStepButton && index < activeButton.size()) {
        const engine::Ref<engine::ui::Button> button = activeButton[index];
        show.AppendCallback([button] {
            if (engine::ui::Button* control = button.get()) {
                control->interactable = true;
            }
        });
    }
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        show.Append(ui::Fade(*group, 1, kFadeInSeconds));
    }
    const engine::Ref<TutoIsland> self = this;
    show.AppendCallback([self, &tweens] {
        TutoIsland* tutorial = self.get();
        if (engine::DisplayObject* hand = tutorial != nullptr ? tutorial->finger.get() : nullptr) {
            // The pulse loops without end (-1), so its handle is kept for TutoStepValidate to stop
            // it.
            tutorial->pulse_ =
                tweens.Scale(*hand, kPulseScale, kPulseSeconds).SetLoops(-1, engine::tween::LoopType::Yoyo).handle();
        }
    });
}

void TutoIsland::TutoStepValidate(int32_t _step) {
    if (playerData.TutoStep() == kCollectStep) {
        if (engine::ui::Button* cross = crossButton.get()) {
            cross->interactable = true;
        }
    }
    // Listeners stay on their buttons, so a click for a step that is not the current one, such as
    // a second tap, must not advance the tutorial.
    if (_step != playerData.TutoStep()) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    pulse_.Kill();
    // Advanced before the fade, so the callback below reads the new step, and a click during the
    // fade no longer matches the old one.
    playerData.TutoIncrement();
    engine::tween::Sequence& next = tweens.NewSequence();
    if (engine::ui::OpacityGroup* group = fingerCanvasGroup.get()) {
        next.Append(ui::Fade(*group, 0, kFadeOutSeconds));
    }
    const engine::Ref<TutoIsland> self = this;
    next.AppendCallback([self] {
        if (TutoIsland* tutorial = self.get()) {
            tutorial->TutoStep(tutorial->playerData.TutoStep());
        }
    });
}

} // namespace game::tutorial
