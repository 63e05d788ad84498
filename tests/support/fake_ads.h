#pragma once

#include <functional>
#include <string_view>

#include "engine/platform/ad_mediation.h"

namespace game::testing {

/// An ad network that never fills: screens subscribe to it and nothing ever comes.
class NoAds final : public engine::platform::AdMediation {
public:
    void SetSdkKey(std::string_view) override {}
    void Initialise() override {}
    void AddInitialisedHandler(std::function<void()>) override {}
    bool IsInitialised() const override { return false; }
    bool HasUserConsent() const override { return false; }
    void SetHasUserConsent(bool) override {}
    void Subscribe(engine::platform::RewardedAdListener&) override { ++subscribed; }
    void Unsubscribe(engine::platform::RewardedAdListener&) override { --subscribed; }
    void LoadRewardedAd(std::string_view) override {}
    bool IsRewardedAdReady(std::string_view) const override { return false; }
    void ShowRewardedAd(std::string_view) override {}

    int subscribed = 0;
};

} // namespace game::testing
