#pragma once

#include <functional>
#include <vector>

#include "engine/platform/ad_mediation.h"

namespace game {

/// Whether a rewarded video covers the game. A reward is granted as the video ends, while the video still covers the
/// game until the player closes it; what the player is to see of it waits until then.
class VideoCover final : public engine::platform::RewardedAdListener {
public:
    explicit VideoCover(engine::platform::AdMediation& ads);
    ~VideoCover() override;
    VideoCover(const VideoCover&) = delete;
    VideoCover& operator=(const VideoCover&) = delete;

    bool covered() const { return covered_; }
    /// Runs `shown` at once when no video covers the game, else when it closes.
    void WhenUncovered(std::function<void()> shown);

    void AdLoaded(const engine::platform::AdInfo&) override {}
    void AdFailedToLoad(const engine::platform::AdInfo&) override {}
    void AdDisplayed(const engine::platform::AdInfo&) override { covered_ = true; }
    void AdFailedToDisplay(const engine::platform::AdInfo&) override;
    void AdClicked(const engine::platform::AdInfo&) override {}
    void AdHidden(const engine::platform::AdInfo&) override;
    void RewardReceived(const engine::platform::AdInfo&) override {}

private:
    void Uncover();

    engine::platform::AdMediation& ads_;
    bool covered_ = false;
    std::vector<std::function<void()>> waiting_;
};

} // namespace game
