#pragma once

#include "engine/platform/ad_mediation.h"

namespace engine {
class Engine;
}

namespace game::sound {

/// The rewarded video's sounds: a chime as it starts, whose own sound then takes over from the music, and another
/// as it closes, when the music comes back. One listener for the whole app, whichever button showed the video.
class AdSounds final : public engine::platform::RewardedAdListener {
public:
    AdSounds(engine::platform::AdMediation& ads, engine::Engine& engine);
    ~AdSounds() override;
    AdSounds(const AdSounds&) = delete;
    AdSounds& operator=(const AdSounds&) = delete;

    void AdLoaded(const engine::platform::AdInfo&) override {}
    void AdFailedToLoad(const engine::platform::AdInfo&) override {}
    void AdDisplayed(const engine::platform::AdInfo&) override;
    void AdFailedToDisplay(const engine::platform::AdInfo&) override;
    void AdClicked(const engine::platform::AdInfo&) override {}
    void AdHidden(const engine::platform::AdInfo&) override;
    void RewardReceived(const engine::platform::AdInfo&) override {}

private:
    engine::platform::AdMediation& ads_;
    engine::Engine& engine_;
};

} // namespace game::sound
