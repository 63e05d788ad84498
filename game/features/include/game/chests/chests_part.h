#pragma once

#include "game/parts/screen_part.h"

namespace game::chests {

/// The chest popup (content/ui/chest_popup.json), opened from the chest control of the board's bottom bar, which
/// shows the current chest and the keys held; its confetti is the bingo celebration's (content/bingo.json).
parts::ScreenPart ChestsPart();

} // namespace game::chests
