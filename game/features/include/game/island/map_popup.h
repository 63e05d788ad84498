#pragma once

#include "engine/core/display_object.h"
#include "game/data/player_data.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::island {

/// The map of the islands: the next island is still locked while a site of this one is unbuilt, and coming soon
/// once all ten stand.
class MapPopup : public engine::Behaviour {
public:
    explicit MapPopup(const Data::PlayerData& playerData) : playerData(playerData) {}

    const Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    ui::PopupMotion motion;
    engine::ObjectHandle soon;
    engine::ObjectHandle unlock;

    void Start() override { motion.Hide(object()); }

    void MapPopupOpen();
    void MapPopupClose();
};

} // namespace game::island
