#include "game/services/rewarded_ad_init.h"

#include "game/services/analytics_events.h"

namespace game {

void RewardedAdInit::Awake() {
    ads_.Subscribe(*this);
    subscribed_ = true;
}

void RewardedAdInit::Unsubscribe() {
    if (subscribed_) {
        ads_.Unsubscribe(*this);
        subscribed_ = false;
    }
}

void RewardedAdInit::RewardReceived(const engine::platform::AdInfo&) {
    // Every subscribed controller hears the notice; the first grants the action and the others find none.
    const std::function<void()> action = gameData_.RewardedAction();
    if (!action) {
        return;
    }
    analytics::RewardedImpression(gameData_.RewardedType().value_or(""));
    action();
    gameData_.SetRewaredAction({}, std::nullopt);
}

} // namespace game
