#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/island/island_tutorial.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
}

namespace game::tutorial {

/// The island's steps of the tutorial (2 to 5): a pulsing finger over the one control of the step while the
/// screen's other controls are off — open the build list, buy the first building, collect its first reward, go
/// back to the board.
class TutoIsland : public engine::Behaviour, public island::IslandTutorial {
public:
    TutoIsland(const Data::GameData& gameData, Data::PlayerData& playerData)
        : gameData(gameData), playerData(playerData) {}

    const Data::GameData& gameData;
    Data::PlayerData& playerData;
    static constexpr int32_t kFirstStep = 2;
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kFadeInSeconds = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.5f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::ObjectHandle finger;
    engine::Ref<engine::ui::OpacityGroup> fingerCanvasGroup;
    /// Where the finger points in steps 2 to 5 (index step − 2); step 4's place comes from the building.
    std::vector<engine::ObjectHandle> stepPosition;
    /// The control each step turns on (index step − 2); none where the step's own code does it.
    std::vector<engine::Ref<engine::ui::Button>> activeButton;
    /// The build list's close control, off while the first building is bought.
    engine::Ref<engine::ui::Button> crossButton;
    engine::Ref<engine::ui::Label> debugText;

    void Start() override;
    void Update() override;

    void TutoStep(int32_t _step);
    void TutoStepValidate(int32_t _step) override;
    void TutoStep4Part2(engine::ui::Button* _buildingRewardButton, engine::Vec3 _buidlingRewardVector3) override;

private:
    void PointAt(engine::Vec3 at);
    void FadeInAndPulse(bool enableStepButton, size_t index);
    void ValidateOnClick(engine::ui::Button* button, int32_t step);

    /// The finger's pulse, until its step is done.
    engine::tween::TweenHandle pulse_;
};

} // namespace game::tutorial
