#include "game/services/rewarded_ad_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/services/analytics_events.h"

namespace game {
namespace {

constexpr int32_t kLongestRetryExponent = 6;

} // namespace

float RewardedAdController::RetryDelay(int32_t _retryAttempt) {
    return std::exp2(static_cast<float>(std::clamp(_retryAttempt, 0, kLongestRetryExponent)));
}

void RewardedAdController::Start() {
    SetReady(false);
    ads_.Subscribe(*this);
    subscribed_ = true;
    LoadRewardedAd();
}

void RewardedAdController::OnDestroy() {
    Unsubscribe();
    retry_.Kill();
}

void RewardedAdController::ShowAd() {
    if (ads_.IsRewardedAdReady(rewardedAdUnitId_)) {
        ads_.ShowRewardedAd(rewardedAdUnitId_);
    }
}

void RewardedAdController::LoadRewardedAd() {
    ads_.LoadRewardedAd(rewardedAdUnitId_);
}

void RewardedAdController::Unsubscribe() {
    if (subscribed_) {
        ads_.Unsubscribe(*this);
        subscribed_ = false;
    }
}

void RewardedAdController::SetReady(bool ready) {
    ShowReady(ready);
    gameData_.ChangeAdReady(ready);
}

void RewardedAdController::AdLoaded(const engine::platform::AdInfo&) {
    SetReady(true);
    retryAttempt_ = 0;
    retry_.Kill();
}

void RewardedAdController::AdFailedToLoad(const engine::platform::AdInfo&) {
    // Every controller hears every failure. One heard while this controller's retry waits ends another controller's
    // load: counting it would lengthen this controller's waits, and its retry stands as it is.
    if (retry_.alive()) {
        return;
    }
    retryAttempt_ += 1;
    engine::Ref<RewardedAdController> self(this);
    retry_ = engine()
                 .tweens()
                 .DelayedCall(RetryDelay(retryAttempt_),
                              [self] {
                                  if (RewardedAdController* controller = self.get()) {
                                      controller->LoadRewardedAd();
                                  }
                              })
                 .handle();
}

void RewardedAdController::RewardReceived(const engine::platform::AdInfo&) {
    // Every subscribed controller hears the notice; the first grants the action and the others find none.
    const std::function<void()> action = gameData_.RewardedAction();
    if (!action) {
        return;
    }
    analytics::RewardedImpression(gameData_.RewardedType().value_or(""));
    action();
    gameData_.SetRewaredAction({}, std::nullopt);
    SetReady(false);
}

} // namespace game
