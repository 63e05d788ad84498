#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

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

/// An ad network whose video is ready while `ready` is set: it counts the videos shown, and `Reward` sends the
/// reward notice of a video watched to its end to every listener.
class ReadyAds final : public engine::platform::AdMediation {
public:
    void SetSdkKey(std::string_view) override {}
    void Initialise() override {}
    void AddInitialisedHandler(std::function<void()>) override {}
    bool IsInitialised() const override { return true; }
    bool HasUserConsent() const override { return true; }
    void SetHasUserConsent(bool) override {}
    void Subscribe(engine::platform::RewardedAdListener& listener) override { listeners.push_back(&listener); }
    void Unsubscribe(engine::platform::RewardedAdListener& listener) override { std::erase(listeners, &listener); }
    void LoadRewardedAd(std::string_view) override {}
    bool IsRewardedAdReady(std::string_view) const override { return ready; }
    void ShowRewardedAd(std::string_view) override { ++shown; }

    void Reward() {
        const auto heard = listeners;
        for (engine::platform::RewardedAdListener* listener : heard) {
            listener->RewardReceived({});
        }
    }

    bool ready = true;
    int shown = 0;
    std::vector<engine::platform::RewardedAdListener*> listeners;
};

} // namespace game::testing
