/*
 * Plays a social network locally by logging the calls made to it. Init only stores its callbacks;
 * the next Update settles the outcome and reports it once, while CoverGame reports visibility at
 * once.
 */
#include "engine/platform/social_network.h"

#include "engine/core/log.h"

namespace engine::platform {

void LocalSocialNetwork::Init(InitComplete onInitComplete, Visibility onVisibility) {
    Log::Debug("social network: init");
    pendingInit_ = std::move(onInitComplete);
    visibility_ = std::move(onVisibility);
}

void LocalSocialNetwork::ActivateApp() {
    Log::Debug("social network: app activation");
}

void LocalSocialNetwork::SetAdvertiserTrackingEnabled(bool enabled) {
    Log::Debug(enabled ? "social network: advertiser tracking on" : "social network: advertiser tracking off");
}

void LocalSocialNetwork::Update() {
    if (!pendingInit_) {
        return;
    }
    initialised_ = !behaviour_.initFails;
    // Taken out before the call, so a callback that calls Init again leaves its new completion for
    // the next Update.
    const InitComplete onInitComplete = std::move(pendingInit_);
    pendingInit_ = nullptr;
    onInitComplete();
}

void LocalSocialNetwork::CoverGame(bool covered) {
    Log::Debug(covered ? "social network: covers the game" : "social network: leaves the game");
    if (visibility_) {
        visibility_(!covered);
    }
}

} // namespace engine::platform
