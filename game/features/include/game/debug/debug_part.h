#pragma once

#include "game/parts/screen_part.h"

namespace game::debug {

/// The developer's panel (content/ui/debug_popup.json) and the screenshot key, on a playing screen of a game started
/// with --debug.
parts::ScreenPart DebugPart();

} // namespace game::debug
