#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ad_mediation.h"

namespace game::testing {

/// An ad network that the test drives: it never fills by itself. `ready` says whether an ad is loaded, the loads
/// and shows asked for are kept, and `Send` delivers a notice to every subscriber as the service would.
class FakeAds final : public engine::platform::AdMediation {
public:
    using Notice = void (engine::platform::RewardedAdListener::*)(const engine::platform::AdInfo&);

    void SetSdkKey(std::string_view) override {}
    void Initialise() override {}
    void AddInitialisedHandler(std::function<void()>) override {}
    bool IsInitialised() const override { return false; }
    bool HasUserConsent() const override { return consent; }
    void SetHasUserConsent(bool given) override { consent = given; }
    void Subscribe(engine::platform::RewardedAdListener& listener) override { listeners.push_back(&listener); }
    void Unsubscribe(engine::platform::RewardedAdListener& listener) override { std::erase(listeners, &listener); }
    void LoadRewardedAd(std::string_view adUnitId) override { loads.emplace_back(adUnitId); }
    bool IsRewardedAdReady(std::string_view) const override { return ready; }
    void ShowRewardedAd(std::string_view adUnitId) override {
        shows.emplace_back(adUnitId);
        ready = false;
    }

    /// `Send(&RewardedAdListener::AdLoaded)`: the notice reaches every listener subscribed when it goes out.
    void Send(Notice notice) {
        const auto subscribed = listeners;
        for (engine::platform::RewardedAdListener* listener : subscribed) {
            (listener->*notice)({});
        }
    }

    bool ready = false;
    /// The user consent the network keeps.
    bool consent = false;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::vector<engine::platform::RewardedAdListener*> listeners;
};

} // namespace game::testing
