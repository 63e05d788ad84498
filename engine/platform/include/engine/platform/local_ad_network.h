#pragma once

// The ad mediation service on this machine: start-up, stored consent, and rewarded videos that take time to load,
// can go unfilled, and play as a full-screen overlay with a countdown and a close control. Notices go out from
// Update, on the frame thread, in the order a real network sends them:
// loaded (or failed to load) … displayed (or failed to display), clicked, reward received, hidden.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/video_overlay.h"
#include "engine/platform/ad_mediation.h"

namespace engine::platform {

class LocalAdNetwork final : public AdMediation, public VideoOverlay {
public:
    struct Options {
        /// Share of loads that get an ad, 0 to 1.
        double fillRate = 1;
        double loadSeconds = 0;
        double videoSeconds = 1;
        /// The unit that forced notices speak of while no video is shown.
        std::string adUnitId;
        /// Where the user consent is kept between starts.
        std::filesystem::path consentFile;
        /// Fills are drawn from this seed, so a scripted run plays the same ads every time.
        uint64_t seed = 0;
        /// With nobody to press the close control (headless), the video closes itself when its countdown ends.
        bool closesItself = true;
    };

    explicit LocalAdNetwork(Options options);

    void SetSdkKey(std::string_view sdkKey) override { hasSdkKey_ = !sdkKey.empty(); }
    void Initialise() override;
    void AddInitialisedHandler(std::function<void()> handler) override;
    bool IsInitialised() const override { return initialised_; }

    bool HasUserConsent() const override { return consent_; }
    void SetHasUserConsent(bool consent) override;

    void Subscribe(RewardedAdListener& listener) override;
    void Unsubscribe(RewardedAdListener& listener) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId) override;

    /// Moves the initialisation, the loads and the shown video on by real seconds, then sends the due notices.
    void Update(double seconds);

    /// Sends `notice` at the next update, the network's state following as if it had happened: a pending load
    /// ends at once (loaded or failed), a shown video ends its countdown (reward received) or closes (hidden).
    void Force(AdNotice notice);

    const std::optional<AdOverlay>& overlay() const override { return overlay_; }
    void Close() override;
    void Click() override;

private:
    struct Unit {
        bool ready = false;
        /// Seconds left of the load in flight; one load at a time per unit.
        std::optional<double> loadLeft;
    };

    Unit& UnitOf(std::string_view adUnitId);
    void Queue(AdNotice notice, std::string adUnitId, std::string details);
    void FinishLoad(const std::string& adUnitId, Unit& unit, bool filled);
    void StartVideo(const std::string& adUnitId);
    void EarnReward();
    void Deliver(AdNotice notice, const AdInfo& info);
    void SaveConsent() const;

    Options options_;
    Random random_;
    bool hasSdkKey_ = false;
    bool initialiseAsked_ = false;
    bool initialised_ = false;
    std::vector<std::function<void()>> initialisedHandlers_;
    bool consent_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    std::optional<AdOverlay> overlay_;
    std::vector<RewardedAdListener*> listeners_;
    std::vector<std::pair<AdNotice, AdInfo>> due_;
};

} // namespace engine::platform
