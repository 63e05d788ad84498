/*
 * Runs the reward cycle of one building: wait for the period, show a bubble, pay when it is
 * collected, wait again. Update counts the saved timer down while the game runs, and TimerUpdate
 * works the remaining time out from the clock at start and whenever the game returns to the front.
 * Both end in BecomeReady, whose ready flag stops the counting until RewardPay clears it and
 * begins the next period. The site's button and the bubble take turns: one is hidden when the
 * other comes up.
 */
#include "game/island/building_reward.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "game/data/save_together.h"
#include "game/hud/screen_main.h"
#include "game/island/site_state.h"
#include "game/rewards/reward_popup.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/ui/fade.h"
#include "game/ui/shown.h"

namespace game::island {
namespace {

using ui::SetShown;

// The tutorial step in which the first reward is collected.
constexpr int32_t kTutorialCollectStep = 4;
/// In the tutorial's collect step the bubble takes taps a moment after it has come up.
constexpr float kTutorialTapDelay = 1.0f;

} // namespace

void BuildingReward::Start() {
    // Lets focus and pause events through from now on; those that come earlier are ignored.
    started_ = true;
    RewardReset();
    if (Ready(playerData, buildingIndex)) {
        SetShown(buildingButtonObject, false);
    } else if (Owned(playerData, buildingIndex)) {
        SetShown(buildingButtonObject, true);
    }
    TimerUpdate();
    // The button starts off. If TimerUpdate has just made the reward ready, the end of the
    // appearing animation turns it on later.
    SetButtonInteractable(false);
}

// Counts the period down by the frame's time. A site not owned, or a reward already waiting, has
// nothing to count, so BecomeReady runs once per period.
void BuildingReward::Update() {
    if (!Owned(playerData, buildingIndex) || Ready(playerData, buildingIndex)) {
        return;
    }
    playerData.CountDownRewardTimer(buildingIndex, Timer(playerData, buildingIndex) - engine().time().deltaTime);
    if (Timer(playerData, buildingIndex) < kReadyBelow) {
        BecomeReady();
    }
}

// Frame times do not cover the time spent away, so the timer is worked out from the clock on
// return. The resume event does the same, and a second call in a row does no harm.
void BuildingReward::OnApplicationFocus(bool focused) {
    if (focused && started_) {
        TimerUpdate();
    }
}

void BuildingReward::OnApplicationPause(bool paused) {
    if (!paused && started_) {
        TimerUpdate();
    }
}

// Sets the timer from the moment the period began. With a frequency of 3600 s, a start 1000 s ago
// leaves 2600 s, and a start 4000 s ago makes the reward ready at once. However long the absence,
// one reward waits.
void BuildingReward::TimerUpdate() {
    if (!Owned(playerData, buildingIndex)) {
        return;
    }
    const engine::Ticks now = engine().clock().Now();
    const bool ready = Ready(playerData, buildingIndex);
    // A period begun after the clock's present (the clock ran ahead and was put right) would wait the clock's error
    // on top, years perhaps: it begins now instead, so that no more than the period is left.
    if (!ready && CollectedAt(playerData, buildingIndex) > now) {
        playerData.SetRewardCollectedAt(buildingIndex, now);
    }
    const double elapsed = engine::SecondsBetween(CollectedAt(playerData, buildingIndex), now);
    if (elapsed > frequency && !ready) {
        BecomeReady();
        return;
    }
    if (ready) {
        return;
    }
    playerData.SetRewardReady(buildingIndex, false);
    SetShown(buildingButtonObject, true);
    playerData.SetRewardTimer(buildingIndex, static_cast<float>(frequency - elapsed));
}

void BuildingReward::BecomeReady() {
    // The flag is set before the animation, so later calls of Update and TimerUpdate see the
    // reward as waiting and do not announce it again.
    playerData.SetRewardReady(buildingIndex, true);
    SetShown(buildingButtonObject, false);
    RewardAppearAnimation();
}

void BuildingReward::RewardAppearAnimation() {
    // Starts from the hidden pose at rest, which the fade, the growth and the later bob all build
    // on.
    RewardReset();
    engine::DisplayObject* bubble = reward.get();
    if (bubble == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& appear = tweens.NewSequence();
    if (engine::ui::OpacityGroup* group = rewardCanvasGroup.get()) {
        appear.Append(ui::Fade(*group, 1, kAppearSeconds));
    }
    // Joined to the fade, so the bubble grows as it fades in; the callback after them runs when it
    // is fully shown.
    appear.Join(tweens.Scale(*bubble, kAppearScale, kAppearSeconds));
    const engine::Ref<BuildingReward> self = this;
    appear.AppendCallback([self] {
        BuildingReward* shown = self.get();
        if (shown == nullptr) {
            return;
        }
        shown->RewardReadyAnimation();
        if (shown->playerData.TutoStep() != kTutorialCollectStep) {
            shown->SetButtonInteractable(true);
            return;
        }
        shown->engine().tweens().DelayedCall(kTutorialTapDelay, [self] {
            if (BuildingReward* later = self.get()) {
                later->SetButtonInteractable(true);
            }
        });
    });
}

void BuildingReward::RewardReadyAnimation() {
    engine::DisplayObject* bubble = reward.get();
    if (bubble == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    // A bubble that comes up again gives up the pulse it had.
    StopPulse();
    // Both tweens loop without end, so their handles are kept for StopPulse, which is what ends
    // them.
    pulse_ = tweens.Scale(*bubble, kPulseScale, kPulseSeconds).SetLoops(-1, engine::tween::LoopType::Yoyo).handle();
    // Relative to the bubble's present height: it moves by kPulseHeight and back, which needs the
    // rest position that RewardReset gives.
    bob_ = tweens.MoveLocalY(*bubble, kPulseHeight, kPulseSeconds)
               .SetRelative()
               .SetLoops(-1, engine::tween::LoopType::Yoyo)
               .handle();
}

void BuildingReward::RewardReset() {
    if (engine::ui::OpacityGroup* group = rewardCanvasGroup.get()) {
        group->alpha = 0;
    }
    if (engine::DisplayObject* bubble = reward.get()) {
        bubble->SetLocalScale({0, 0, 0});
        // A collection stops the bob wherever it is; back at rest in the middle of its object, the next one starts
        // from the same height instead of climbing away from the building collection after collection.
        bubble->SetLocalPosition({0, 0, 0});
    }
}

// Pays first and shows it afterwards, so the balance does not depend on any animation. With `_x2`
// a reward of 50 is paid and shown as 100.
void BuildingReward::RewardCollect(bool _x2) {
    RewardPay(_x2);
    RewardShowPaid(_x2);
}

void BuildingReward::RewardPay(bool _x2) {
    // Off before anything is paid, so a second tap on the fading bubble cannot collect again. It
    // comes back on with the next appearance.
    SetButtonInteractable(false);
    const int32_t amount = _x2 ? rewardValue * 2 : rewardValue;
    analytics::BuildingReward(rewardType, amount);
    // The pay-out and the next period reach the save together: a game killed between them would pay again.
    Data::SaveTogether collected(playerData);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(rewardType, static_cast<float>(amount));
    }
    // Clearing the flag sets Update counting again; the start moment and the full timer are
    // renewed with it, so that both ways of measuring the period agree.
    playerData.SetRewardReady(buildingIndex, false);
    playerData.SetRewardCollectedAt(buildingIndex, engine().clock().Now());
    playerData.SetRewardTimer(buildingIndex, static_cast<float>(frequency));
}

// The visible half of a collection: a popup with the amount, the site's button back, and the
// bubble fading and shrinking away. It changes no balance or timer, and must get the same `_x2` as
// RewardPay to show the sum that was paid.
void BuildingReward::RewardShowPaid(bool _x2) {
    sound::Play(*this, sound::kCollect);
    const int32_t amount = _x2 ? rewardValue * 2 : rewardValue;
    if (!rewardPopup.empty()) {
        engine::DisplayObject& copy = screen().Spawn(rewardPopup, object().parent(), object().position());
        copy.SetLocalScale({1, 1, 1});
        if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
            popup->Animation(true, static_cast<float>(amount), rewardType, true, kRewardScale, kRewardSeconds, false,
                             {});
        }
    }
    SetShown(buildingButtonObject, true);
    engine::tween::TweenManager& tweens = engine().tweens();
    if (engine::ui::OpacityGroup* group = rewardCanvasGroup.get()) {
        ui::Fade(*group, 0, kCollectSeconds);
    }
    if (engine::DisplayObject* bubble = reward.get()) {
        tweens.Scale(*bubble, 0, kCollectSeconds);
    }
    // The endless pulse also drives the bubble's scale and would work against the shrinking, so it
    // has to end here.
    StopPulse();
}

void BuildingReward::StopPulse() {
    pulse_.Kill();
    bob_.Kill();
}

// Acts on the button of this component's own object and does nothing if there is none.
void BuildingReward::SetButtonInteractable(bool interactable) {
    if (auto* button = object().GetComponent<engine::ui::Button>()) {
        button->interactable = interactable;
    }
}

} // namespace game::island
