#pragma once

#include "game/parts/screen_part.h"

namespace game::tutorial {

/// The board tutorial: its finger and the finger's places (content/ui/tuto_tumblo.json, in the safe area over the
/// bars), the island invitation (content/ui/tuto_tumblo_popup.json) and the island control of the board's bar,
/// which ends step 1 as it opens the island.
parts::ScreenPart TutoTumbloPart();

/// The island's tutorial steps (content/ui/tuto_island.json: the finger), which point at the controls of the island's
/// bar and build list.
parts::ScreenPart TutoIslandPart();

} // namespace game::tutorial
