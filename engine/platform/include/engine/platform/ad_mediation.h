#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The seven rewarded-video notices of the ad mediation service.
enum class AdNotice { AdLoaded, AdFailedToLoad, AdDisplayed, AdFailedToDisplay, AdClicked, AdHidden, RewardReceived };

/// "AdLoaded", "AdFailedToLoad", …
std::string_view AdNoticeName(AdNotice notice);

/// What every notice carries: the ad unit and a few words of detail (the failure's reason, the reward).
struct AdInfo {
    std::string adUnitId;
    std::string details;
};

/// Receives the rewarded-video notices, always on the frame thread. A listener stays subscribed until it
/// unsubscribes, and must unsubscribe before it goes.
class RewardedAdListener {
public:
    virtual ~RewardedAdListener() = default;
    virtual void AdLoaded(const AdInfo& info) = 0;
    virtual void AdFailedToLoad(const AdInfo& info) = 0;
    virtual void AdDisplayed(const AdInfo& info) = 0;
    virtual void AdFailedToDisplay(const AdInfo& info) = 0;
    virtual void AdClicked(const AdInfo& info) = 0;
    /// The video was closed.
    virtual void AdHidden(const AdInfo& info) = 0;
    virtual void RewardReceived(const AdInfo& info) = 0;
};

/// The ad mediation service: start-up with an SDK key, the stored user consent and rewarded videos.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    /// Starts the initialisation, which completes later; the initialised handlers run then, on the frame thread.
    virtual void Initialise() = 0;
    virtual void AddInitialisedHandler(std::function<void()> handler) = 0;
    virtual bool IsInitialised() const = 0;

    /// The user consent the service keeps from one start of the app to the next.
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void Subscribe(RewardedAdListener& listener) = 0;
    virtual void Unsubscribe(RewardedAdListener& listener) = 0;
    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;
};

} // namespace engine::platform
