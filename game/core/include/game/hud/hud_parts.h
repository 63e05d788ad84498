#pragma once

#include "game/parts/screen_part.h"

namespace game::hud {

/// The screen's Main, first of all: it stops every running tween as the screen is created.
parts::ScreenPart MainPart();
/// The interface canvas with its safe-area panel, and the counters of content/ui/hud.json bound to Main.
parts::ScreenPart CountersPart();

} // namespace game::hud
