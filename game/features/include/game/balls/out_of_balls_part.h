#pragma once

#include "game/parts/screen_part.h"

namespace game::balls {

/// The out-of-balls popup (content/ui/out_of_balls_popup.json) on either playing screen; on the board the launcher
/// opens it when a tap finds no balls left.
parts::ScreenPart OutOfBallsPart();

} // namespace game::balls
