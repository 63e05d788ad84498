/*
 * Opens and closes the map popup through its motion, showing the soon panel when all buildings are
 * owned and the unlock panel otherwise, chosen anew at each opening.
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
    motion.OpenAndHold(object(), main);
}

void MapPopup::MapPopupClose() {
    motion.CloseAndRelease(object(), main);
}

} // namespace game::island
