#pragma once

#include "game/parts/screen_part.h"

namespace game::shop {

/// The ball skin shop's popup (content/ui/shop_popup.json) with its nine items, opened from the board's bottom bar.
parts::ScreenPart ShopPart();

} // namespace game::shop
