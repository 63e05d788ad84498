#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/button.h"
#include "game/data/player_data.h"
#include "game/island/building.h"

namespace game::island {

class Build;
class BuildingReward;

/// The ten reward bubbles: fills them from the sites when the island starts and puts each over its building.
class BuildingRewards : public engine::Behaviour {
public:
    explicit BuildingRewards(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;

    // Set by the screen builder.
    Build* build = nullptr;
    std::string softCurrencySprite;
    std::string hardCurrencySprite;
    std::string ballSprite;
    /// Bubble i belongs to site i.
    std::vector<engine::Ref<BuildingReward>> buildingRewards;
    std::vector<engine::ObjectHandle> buildingRewardObjects;

    void Start() override { InitBuildingRewards(); }

    void InitBuildingRewards();
    /// Puts bubble `_index` over its building's reward anchor.
    void SetBuildingRewardPosition(int32_t _index, const Building& _building);
    /// A tap on bubble `_index`: collects its reward once it waits.
    void RewardCollect(int32_t _index);
    /// The button of bubble `_index`, or nullptr.
    engine::ui::Button* RewardButton(int32_t _index) const;
};

} // namespace game::island
