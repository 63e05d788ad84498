#pragma once

#include <cstdint>
#include <string>

#include "engine/core/display_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/tween/tween_handle.h"

namespace Data {
class GameData;
}

namespace game {

/// What both rewarded-ad controllers do: keep one rewarded ad loaded, retrying after 2, 4, 8, 16, 32 and then every
/// 64 s while loads fail; show it when one of their buttons is tapped; grant the earned reward once. Their buttons
/// show "GET" while an ad is ready and "Not Ready" otherwise. A controller hears the ad notices from its start until
/// it unsubscribes or goes; its pending retry goes with it. Each counts the failures of its own loads: a failure heard
/// while its retry waits is another controller's.
class RewardedAdController : public engine::Behaviour, public engine::platform::RewardedAdListener {
public:
    static constexpr const char* kReadyText = "GET";
    static constexpr const char* kNotReadyText = "Not Ready";

    /// Seconds to wait before the next load after `_retryAttempt` failed loads in a row: 2, 4, … 64, then 64.
    static float RetryDelay(int32_t _retryAttempt);

    /// Shows the loaded ad when the service has one ready; otherwise does nothing.
    void ShowAd();
    /// Asks the service for an ad of `rewardedAdUnitId`.
    void LoadRewardedAd();
    /// Stops hearing the ad notices.
    void Unsubscribe();

    const std::string& rewardedAdUnitId() const { return rewardedAdUnitId_; }
    /// Failed loads since the last successful one.
    int32_t retryAttempt() const { return retryAttempt_; }

    /// Buttons off with "Not Ready", `adReady` false, then hears the notices and loads an ad.
    void Start() override;
    void OnDestroy() override;

    void AdLoaded(const engine::platform::AdInfo&) override;
    void AdFailedToLoad(const engine::platform::AdInfo&) override;
    void AdDisplayed(const engine::platform::AdInfo&) override {}
    void AdFailedToDisplay(const engine::platform::AdInfo&) override { LoadRewardedAd(); }
    void AdClicked(const engine::platform::AdInfo&) override {}
    void AdHidden(const engine::platform::AdInfo&) override { LoadRewardedAd(); }
    /// Grants the pending rewarded action once: reports the impression, runs the action and clears it. With none
    /// pending (another controller granted it) nothing changes.
    void RewardReceived(const engine::platform::AdInfo&) override;

protected:
    RewardedAdController(engine::platform::AdMediation& ads, Data::GameData& gameData, std::string rewardedAdUnitId)
        : ads_(ads), gameData_(gameData), rewardedAdUnitId_(std::move(rewardedAdUnitId)) {}

    /// Turns the controller's buttons on with "GET", or off with "Not Ready".
    virtual void ShowReady(bool ready) = 0;

private:
    /// The buttons and `adReady` follow whether an ad is ready.
    void SetReady(bool ready);

    engine::platform::AdMediation& ads_;
    Data::GameData& gameData_;
    const std::string rewardedAdUnitId_;
    int32_t retryAttempt_ = 0;
    bool subscribed_ = false;
    /// The next load after a failure; one at a time.
    engine::tween::TweenHandle retry_;
};

} // namespace game
