#pragma once

#include "game/parts/screen_part.h"

namespace game::services {

/// The screen's analytics manager and rewarded-ad controller, which hear their services while the screen lives.
parts::ScreenPart ServicesPart();

} // namespace game::services
