#pragma once

#include "game/parts/screen_part.h"

namespace game::board {

/// The peg board under the fitted board root: walls, cones, buckets and the launcher, which colours the balls
/// counter of content/ui/hud.json when the balls run out.
parts::ScreenPart BoardPart();

} // namespace game::board
