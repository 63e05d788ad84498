#include "game/services/rewarded_ad_init.h"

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

} // namespace game
