#pragma once

#include <functional>
#include <string>

#include "engine/core/display_object.h"
#include "engine/platform/ad_mediation.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/services/video_cover.h"

namespace game::island {

/// The island's double-rewards button: it slides in from the side while a building reward waits and a video is
/// ready (once the tutorial is over), and after the video collects every waiting reward at twice its value, as the
/// player comes back to the island from the video, so that each doubled reward is seen flying from its building.
class X2 : public engine::Behaviour {
public:
    X2(Data::GameData& gameData, Data::PlayerData& playerData, engine::platform::AdMediation& ads,
       std::string rewardedAdUnitId)
        : gameData(gameData), playerData(playerData), ads(ads), rewardedAdUnitId(std::move(rewardedAdUnitId)),
          videoCover_(ads) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    engine::platform::AdMediation& ads;
    static constexpr const char* kRewardedType = "X2Island";
    static constexpr float kSlideSeconds = 1.0f;

    // Set by the screen builder.
    /// Where the shown button stands across: only its x counts.
    engine::ObjectHandle x2PositionObject;
    /// A world marker off screen: where the hidden button waits.
    engine::ObjectHandle x2HiddenPositionObject;
    bool x2Positioned = false;
    std::function<void()> rewardedAction;
    const std::string rewardedAdUnitId;

    void Start() override;
    void Update() override { SetPosition(); }

    /// Registers the doubled collection as the reward of the video the button shows.
    void X2PressButton();
    /// Collects every waiting building reward at twice its value, once no video covers the island.
    void X2Action();
    /// Slides the button in or out as the rewards and the video require.
    void SetPosition();

private:
    bool TutorialOver() const { return playerData.TutoStep() >= gameData.TutoTotalSteps(); }
    engine::Vec3 HiddenPoint() const;
    engine::Vec3 ShownPoint() const;

    engine::Vec2 placedFor_{};
    VideoCover videoCover_;
};

} // namespace game::island
