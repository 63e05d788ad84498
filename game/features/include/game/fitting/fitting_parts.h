#pragma once

#include "game/parts/screen_part.h"

namespace game::fitting {

/// The board root "Board" with the board's fitting to the screen shape; it widens the bar of
/// content/ui/board_interface.json. Comes before the board, whose cones take their sizes from it.
parts::ScreenPart BoardFittingPart();
/// The island root "Island" with the island camera's fitting, and the island's interface groups shown at start.
parts::ScreenPart IslandFittingPart();

} // namespace game::fitting
