#pragma once

#include "game/parts/screen_part.h"

namespace game::island {

/// The ten building sites on the island's world (content/buildings.json), their timer buttons, reward bubbles and
/// the construction hammer (content/ui/island_sites.json), and the controllers that drive them.
parts::ScreenPart SitesPart();
/// The build popup (content/ui/build_popup.json, rows from build_popup_item.json), opened from the island's bar.
parts::ScreenPart BuildPopupPart();
/// The timer popup of the sites' timer buttons (content/ui/timer_popup.json).
parts::ScreenPart TimerPopupPart();
/// The map of the islands (content/ui/map_popup.json), opened from the island's bar.
parts::ScreenPart MapPopupPart();
/// The double-rewards button (content/ui/x2.json) and its hidden place on the world ("X2HiddenPosition").
parts::ScreenPart X2Part();

} // namespace game::island
