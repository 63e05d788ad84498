#pragma once

#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/island/building.h"
#include "game/island/island_tutorial.h"
#include "game/ui/popup_motion.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
}

namespace game::island {

class BuildingRewards;
class BuildingPopupItem;

/// The island's building sites: lays them out from the owned list, sells the unbuilt ones in the build popup (the
/// first five in site order), and plays the construction, with its hammer and fog, once one is bought.
class Build : public engine::Behaviour {
public:
    Build(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// The build popup lists at most this many unbuilt sites.
    static constexpr int kPopupRows = 5;
    /// Construction, one step after another: the hammer comes in and swings, the building grows out of its site,
    /// and a moment after it stands the hammer goes.
    static constexpr float kHammerInSeconds = 0.5f;
    static constexpr float kSwingWait = 0.8f;
    static constexpr float kGrowSeconds = 1.8f;
    static constexpr float kGrownScale = 1.1f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kDoneWait = 0.3f;
    static constexpr float kHammerOutSeconds = 0.3f;
    /// Below its site while unbuilt, in world units.
    static constexpr float kSunkDepth = 1.0f;
    /// The first period of the building bought in the tutorial.
    static constexpr float kTutorialFirstTimer = 7.0f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<IslandTutorial> tutoIsland;
    BuildingRewards* buildingRewards = nullptr;
    engine::Ref<engine::ui::OpacityGroup> buildPopupCanvasGroup;
    engine::ObjectHandle buildPopup;
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
    std::string softCurrencySprite;
    std::string hardCurrencySprite;
    std::string ballSprite;
    std::vector<Building> buildings;
    engine::ObjectHandle hammer;
    engine::Ref<engine::ui::OpacityGroup> hammerCanvasGroup;
    std::string buildPopupItemTemplate;
    engine::ObjectHandle buildPopupItemsParent;
    engine::ObjectHandle nextIsland;
    /// The row made last.
    BuildingPopupItem* item = nullptr;

    void Start() override;
    /// Keeps the buttons and bubbles over their buildings whatever the interface's layout does with them.
    void LateUpdate() override;

    void BuildPopupOpen();
    void BuildPopupClose();
    /// Takes the price of site `_index` and builds it. The row's button is live only for a player who can pay.
    void BuyBuilding(int32_t _index);
    /// Builds site `_num` and starts its reward period.
    void BuildById(int32_t _num);
    /// The construction show of one site.
    void BuildIt(Building& _building, int32_t _index);
    /// Shows the owned sites built and hides the others.
    void BuildingsInit();

    /// "/ 45s", "/ 5min", "/ 2h", "/ 1 day", "/ 2 days": a period of `frequency` seconds, in whole units.
    static std::string FrequencyText(int32_t frequency);

private:
    void PlaceSiteObjects();
    void AddRow(int32_t index, int rowNumber);
    void ConstructionDone(int32_t index);
    ui::PopupMotion motion() const { return {buildPopupCanvasGroup, openPosition, finalPosition}; }

    /// The hammer's swing, paused between constructions.
    engine::tween::TweenHandle swing_;
};

} // namespace game::island
