#pragma once

#include "game/parts/screen_part.h"

namespace game::bingo {

/// The number draw, the card and the celebration, on the board built before them.
parts::ScreenPart BingoPart();

} // namespace game::bingo
