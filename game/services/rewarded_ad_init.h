#pragma once

#include "engine/core/display_object.h"
#include "engine/platform/ad_mediation.h"
#include "game/data/game_data.h"

namespace game {

/// The rewarded-ad controller of a playing screen: it hears the ad mediation's notices while its screen lives.
/// A leaving screen detaches it first (`Unsubscribe`), so it hears nothing more.
class RewardedAdInit : public engine::Behaviour, public engine::platform::RewardedAdListener {
public:
    RewardedAdInit(engine::platform::AdMediation& ads, Data::GameData& gameData) : ads_(ads), gameData_(gameData) {}

    void Awake() override;
    void OnDestroy() override { Unsubscribe(); }
    void Unsubscribe();

    void AdLoaded(const engine::platform::AdInfo&) override {}
    void AdFailedToLoad(const engine::platform::AdInfo&) override {}
    void AdDisplayed(const engine::platform::AdInfo&) override {}
    void AdFailedToDisplay(const engine::platform::AdInfo&) override {}
    void AdClicked(const engine::platform::AdInfo&) override {}
    void AdHidden(const engine::platform::AdInfo&) override {}
    /// Grants the pending rewarded action once: reports the impression, runs the action and clears it.
    void RewardReceived(const engine::platform::AdInfo&) override;

private:
    engine::platform::AdMediation& ads_;
    Data::GameData& gameData_;
    bool subscribed_ = false;
};

} // namespace game
