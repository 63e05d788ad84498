#pragma once

#include "game/parts/screen_part.h"

namespace game::tutorial {

/// The board tutorial: its finger and the finger's places (content/ui/tuto_tumblo.json, in the safe area over the
/// bars), the island invitation (content/ui/tuto_tumblo_popup.json) and the island control of the board's bar,
/// which ends step 1 as it opens the island. After the consent popup, whose start must come first (see
/// settings::ConsentPart).
parts::ScreenPart TutoTumbloPart();

/// The island's tutorial steps (content/ui/tuto_island.json: the finger), after the island's sites and popups whose
/// controls it points at.
parts::ScreenPart TutoIslandPart();

} // namespace game::tutorial
