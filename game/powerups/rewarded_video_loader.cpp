/*
 * Keeps requesting rewarded videos: a failed load is repeated after kRetrySeconds, and LoadAgain
 * reports none ready before it asks for the next.
 */
#include "game/powerups/rewarded_video_loader.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game::powerups {

void RewardedVideoLoader::Awake() {
    ads_.Subscribe(*this);
}

void RewardedVideoLoader::OnDestroy() {
    ads_.Unsubscribe(*this);
}

void RewardedVideoLoader::AdFailedToLoad(const engine::platform::AdInfo&) {
    // The delayed call can outlast this object, so it holds a Ref and does nothing once the loader
    // is gone.
    engine::Ref<RewardedVideoLoader> self(this);
    engine().tweens().DelayedCall(kRetrySeconds, [self] {
        if (RewardedVideoLoader* loader = self.get()) {
            loader->ads_.LoadRewardedAd(loader->adUnitId_);
        }
    });
}

void RewardedVideoLoader::LoadAgain() {
    gameData_.ChangeAdReady(false);
    ads_.LoadRewardedAd(adUnitId_);
}

} // namespace game::powerups
