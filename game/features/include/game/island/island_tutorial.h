#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine::ui {
class Button;
}

namespace game::island {

/// What the buildings need of the island tutorial: it hears of the first purchase and gets the new building's
/// reward control to point at.
class IslandTutorial {
public:
    virtual ~IslandTutorial() = default;
    /// The player did step `_step`.
    virtual void TutoStepValidate(int32_t _step) = 0;
    /// The first building stands: its reward bubble is `_buildingRewardButton`, at `_buidlingRewardVector3`.
    virtual void TutoStep4Part2(engine::ui::Button* _buildingRewardButton, engine::Vec3 _buidlingRewardVector3) = 0;
};

} // namespace game::island
