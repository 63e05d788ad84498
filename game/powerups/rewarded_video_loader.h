#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/platform/ad_mediation.h"
#include "game/data/game_data.h"

namespace game::powerups {

/// Keeps one rewarded video loaded while the board screen lives and tells the tuning data whether one is ready, so
/// that offers are made only when a video can be watched. (The screen's ad controller does not load videos yet;
/// when it does, it takes this over.)
class RewardedVideoLoader : public engine::Behaviour, public engine::platform::RewardedAdListener {
public:
    RewardedVideoLoader(engine::platform::AdMediation& ads, Data::GameData& gameData, std::string adUnitId)
        : ads_(ads), gameData_(gameData), adUnitId_(std::move(adUnitId)) {}

    /// A failed load is tried again after this long.
    static constexpr float kRetrySeconds = 2.0f;

    void Awake() override;
    void Start() override { ads_.LoadRewardedAd(adUnitId_); }
    void OnDestroy() override;

    void AdLoaded(const engine::platform::AdInfo&) override { gameData_.ChangeAdReady(true); }
    void AdFailedToLoad(const engine::platform::AdInfo&) override;
    void AdDisplayed(const engine::platform::AdInfo&) override {}
    void AdFailedToDisplay(const engine::platform::AdInfo&) override { LoadAgain(); }
    void AdClicked(const engine::platform::AdInfo&) override {}
    void AdHidden(const engine::platform::AdInfo&) override { LoadAgain(); }
    void RewardReceived(const engine::platform::AdInfo&) override {}

private:
    /// The video is gone (shown or failed to show): none is ready until the next load ends.
    void LoadAgain();

    engine::platform::AdMediation& ads_;
    Data::GameData& gameData_;
    std::string adUnitId_;
};

} // namespace game::powerups
