#pragma once

#include "game/parts/screen_part.h"

namespace game::tutorial {

/// The island's tutorial steps (content/ui/tuto_island.json: the finger), after the island's sites and popups whose
/// controls it points at.
parts::ScreenPart TutoIslandPart();

} // namespace game::tutorial
