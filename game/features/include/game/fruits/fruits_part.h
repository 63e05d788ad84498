#pragma once

#include "game/parts/screen_part.h"

namespace game::fruits {

/// The fruit collection popup (content/ui/fruits_popup.json) and the control over the fruits counter that opens it
/// (content/ui/fruits_button.json, built into the counter).
parts::ScreenPart FruitsPart();

} // namespace game::fruits
