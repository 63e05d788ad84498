#pragma once

#include "game/parts/screen_part.h"

namespace game::board {

/// The peg board under the fitted board root: walls, cones, buckets and the launcher.
parts::ScreenPart BoardPart();

} // namespace game::board
