#pragma once

namespace game::island {

class Build;
class BuildingRewards;
class TimerPopup;

/// The island's controllers, for the parts built after them.
struct IslandParts {
    Build* build = nullptr;
    BuildingRewards* buildingRewards = nullptr;
    TimerPopup* timerPopup = nullptr;
};

} // namespace game::island
