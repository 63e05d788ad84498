#include "game/island/x2.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/data/save_together.h"
#include "game/island/building_reward.h"
#include "game/island/site_state.h"

namespace game::island {

engine::Vec3 X2::HiddenPoint() const {
    // The canvas spans what the island camera sees, so the world marker's point is its place on screen too.
    const engine::DisplayObject* hidden = x2HiddenPositionObject.get();
    return hidden != nullptr ? hidden->position() : object().position();
}

engine::Vec3 X2::ShownPoint() const {
    engine::Vec3 point = HiddenPoint();
    if (const engine::DisplayObject* shown = x2PositionObject.get()) {
        point.x = shown->position().x;
    }
    return point;
}

void X2::Start() {
    object().SetPosition(HiddenPoint());
    placedFor_ = engine().screenSize();
    const engine::Ref<X2> self = this;
    rewardedAction = [self] {
        if (X2* button = self.get()) {
            button->X2Action();
        }
    };
}

void X2::X2PressButton() {
    gameData.SetRewaredAction(rewardedAction, kRewardedType);
}

void X2::X2Action() {
    // The reward comes as the video ends, while it still covers the island until the player closes it: every waiting
    // reward is paid twice over now, in one save, so that a game killed before the close keeps it, and each is shown
    // flying from its building once the player is back.
    std::vector<engine::Ref<BuildingReward>> paid;
    {
        Data::SaveTogether doubled(playerData);
        for (engine::DisplayObject* bubble : screen().FindWithTag(BuildingReward::kTag)) {
            BuildingReward* reward = bubble->GetComponent<BuildingReward>();
            if (reward != nullptr && Ready(playerData, reward->buildingIndex)) {
                reward->RewardPay(true);
                paid.emplace_back(reward);
            }
        }
    }
    videoCover_.WhenUncovered([paid] {
        for (const engine::Ref<BuildingReward>& reward : paid) {
            if (BuildingReward* bubble = reward.get()) {
                bubble->RewardShowPaid(true);
            }
        }
    });
}

void X2::SetPosition() {
    // Not during the tutorial: its first reward is collected by hand, where the finger points.
    bool waiting = false;
    for (int32_t i = 0; i < Data::PlayerData::kBuildings && !waiting && TutorialOver(); ++i) {
        waiting = Ready(playerData, i);
    }
    const bool ready = gameData.AdReady() && ads.IsRewardedAdReady(rewardedAdUnitId);
    if (waiting && ready && !x2Positioned) {
        engine().tweens().Move(object(), ShownPoint(), kSlideSeconds);
        x2Positioned = true;
    } else if (x2Positioned && !(waiting && ready)) {
        engine().tweens().Move(object(), HiddenPoint(), kSlideSeconds);
        x2Positioned = false;
    } else if (engine().screenSize() != placedFor_) {
        // A new screen shape moves the markers: the button goes where it belongs at once.
        object().SetPosition(x2Positioned ? ShownPoint() : HiddenPoint());
    }
    placedFor_ = engine().screenSize();
}

} // namespace game::island
