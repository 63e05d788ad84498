#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::fruits {

/// One slot of the popup: a kind's picture and how many the player has.
struct PopupFruits {
    engine::Ref<engine::ui::Image> imageHolder;
    engine::Ref<engine::ui::Label> numberText;
};

/// The fruit collection: one slot for each kind, filled by position from the player's list when it opens. It holds
/// the screen while it is open.
class FruitsPopup : public engine::Behaviour {
public:
    explicit FruitsPopup(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    std::vector<PopupFruits> popupFruits;
    engine::Ref<engine::ui::OpacityGroup> fruitsMenuCanvasGroup;
    ui::PopupPlaces places;

    /// Closed: no size, no opacity.
    void Start() override;

    void FruitsOpen();
    void FruitsClose();

private:
    ui::PopupMotion motion() const { return {fruitsMenuCanvasGroup, places.openPosition, places.finalPosition}; }
};

} // namespace game::fruits
