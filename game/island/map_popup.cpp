/*
 * Opening shows the `soon` panel when AllOwned holds for the player's data and the `unlock` panel
 * otherwise, then starts the motion and sets GameInnactive, which closing clears again.
 */
#include "game/island/map_popup.h"

#include "game/hud/screen_main.h"
#include "game/island/site_state.h"

namespace game::island {

void MapPopup::MapPopupOpen() {
    const bool allBuilt = AllOwned(playerData);
    if (engine::DisplayObject* panel = soon.get()) {
        panel->SetActive(allBuilt);
    }
    if (engine::DisplayObject* panel = unlock.get()) {
        panel->SetActive(!allBuilt);
    }
    motion.Open(*this);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
}

void MapPopup::MapPopupClose() {
    motion.Close(*this);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

} // namespace game::island
