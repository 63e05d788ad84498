/*
 * Keeps the reward bubbles in step with the buildings: entry i of buildings, of buildingRewards
 * and of buildingRewardObjects belongs to the same site. InitBuildingRewards copies what a bubble
 * needs from the building list and shows those already ready; RewardCollect and RewardButton later
 * serve one index. Indexes outside the lists are ignored.
 */
#include "game/island/building_rewards.h"

#include "game/island/build.h"
#include "game/island/building_reward.h"
#include "game/island/site_state.h"
#include "game/ui/shown.h"

namespace game::island {

void BuildingRewards::InitBuildingRewards() {
    if (build == nullptr) {
        return;
    }
    // Stops at the shorter list, so a building without a bubble, or a bubble without a building,
    // is left out.
    for (size_t i = 0; i < build->buildings.size() && i < buildingRewards.size(); ++i) {
        BuildingReward* bubble = buildingRewards[i].get();
        if (bubble == nullptr) {
            continue;
        }
        const Building& site = build->buildings[i];
        bubble->rewardValue = site.rewardValue;
        bubble->rewardType = site.rewardType;
        bubble->buildingIndex = static_cast<int32_t>(i);
        bubble->buildingButtonObject = site.buildingButtonObject;
        bubble->frequency = site.frequency;
        // A kind without an icon yields null, and the bubble keeps the image it had.
        if (const std::string* sprite =
                RewardIcons{softCurrencySprite, hardCurrencySprite, ballSprite}.Of(site.rewardType)) {
            ui::SetSprite(bubble->rewardImage, *sprite);
        }
        // Last in the step, so that the bubble appears with its value, kind and index already set.
        if (Ready(playerData, static_cast<int32_t>(i))) {
            bubble->RewardAppearAnimation();
        }
    }
}

void BuildingRewards::SetBuildingRewardPosition(int32_t _index, const Building& _building) {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (_index < 0 || static_cast<size_t>(_index) >= buildingRewardObjects.size()) {
        return;
    }
    engine::DisplayObject* bubble = buildingRewardObjects[static_cast<size_t>(_index)].get();
    const engine::DisplayObject* anchor = _building.rewardPosition.get();
    if (bubble != nullptr && anchor != nullptr) {
        // The canvas spans what the island camera sees: the same world point is the anchor's place on screen.
        const engine::Vec3 at = anchor->position();
        bubble->SetPosition({at.x, at.y, 1});
    }
}

void BuildingRewards::RewardCollect(int32_t _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= buildingRewards.size() || !Ready(playerData, _index)) {
        return;
    }
    if (BuildingReward* bubble = buildingRewards[static_cast<size_t>(_index)].get()) {
        bubble->RewardCollect(false);
    }
}

engine::ui::Button* BuildingRewards::RewardButton(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= buildingRewardObjects.size()) {
        return nullptr;
    }
    engine::DisplayObject* bubble = buildingRewardObjects[static_cast<size_t>(_index)].get();
    return bubble != nullptr ? bubble->GetComponent<engine::ui::Button>() : nullptr;
}

} // namespace game::island
