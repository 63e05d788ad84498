#pragma once

#include "game/parts/screen_part.h"

namespace game::powerups {

/// The power-up cycle on the launcher's object, its button and countdown (content/ui/powerups.json) and the offer
/// popup (content/ui/powerup_popup.json), which the number draw's one-more-number offer uses too.
parts::ScreenPart PowerUpsPart();

} // namespace game::powerups
