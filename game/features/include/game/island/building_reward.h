#pragma once

#include <cstdint>
#include <string>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"

namespace game {
class ScreenMain;
}

namespace game::island {

/// The reward bubble of one site. While the site's period runs, the site's timer button shows; when it ends the
/// bubble comes up over the building, pulsing, and a tap on it collects the reward and starts the next period. The
/// period runs on the clock, from the last collection, so it keeps running while the game is closed.
class BuildingReward : public engine::Behaviour {
public:
    explicit BuildingReward(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;
    static constexpr const char* kTag = "BuildingReward";
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kAppearScale = 1.1f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 1.0f;
    /// The bubble bobs up by this much, in canvas units (a few pixels of the phone's screen).
    static constexpr float kPulseHeight = 7.0f;
    static constexpr float kCollectSeconds = 0.25f;
    /// The collected reward's popup: its peak scale (the size of the refills' pay-outs) and each half of its flare.
    static constexpr float kRewardScale = 1.6f;
    static constexpr float kRewardSeconds = 0.5f;
    /// A period ends when less than this is left of it.
    static constexpr float kReadyBelow = 1.0f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::ObjectHandle reward;
    engine::Ref<engine::ui::OpacityGroup> rewardCanvasGroup;
    std::string rewardPopup;
    engine::Ref<engine::ui::Image> rewardImage;
    // Copied from the site when the island starts.
    int32_t rewardValue = 0;
    Data::RewardType rewardType = Data::RewardType::SoftCurrency;
    int32_t buildingIndex = 0;
    int32_t frequency = 0;
    engine::ObjectHandle buildingButtonObject;

    void Start() override;
    void Update() override;
    /// Coming back to the game reckons the period again, once the bubble has started.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    /// Recomputes the period from the time of the last collection.
    void TimerUpdate();
    void RewardAppearAnimation();
    void RewardReadyAnimation();
    void RewardReset();
    /// Pays the reward (twice over with `_x2`) and starts the next period, then shows it.
    void RewardCollect(bool _x2);
    /// Pays the reward (twice over with `_x2`) and starts the next period, in one save, showing nothing yet.
    void RewardPay(bool _x2);
    /// What the player sees of a paid reward: its sound, the reward flying from the building, the bubble going.
    void RewardShowPaid(bool _x2);

private:
    void BecomeReady();
    void SetButtonInteractable(bool interactable);
    void StopPulse();

    /// The screen's own "resumed" and "focused" notices come before any start, while the bubble does not know its
    /// site yet (the island copies it in at its start): reckoned then, every bubble would take site 0 with a period
    /// of 0 and make its reward ready. The bubble's start reckons the period anyway.
    bool started_ = false;
    /// The ready bubble's pulse: it grows and bobs.
    engine::tween::TweenHandle pulse_;
    engine::tween::TweenHandle bob_;
};

} // namespace game::island
