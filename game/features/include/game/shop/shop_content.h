#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/parts/content_shelf.h"
#include "game/shop/shop_item.h"

namespace game::shop {

/// The shop's authored content (content/shop.json): the nine skins in shop order, the two frames and the two
/// currency icons. The launcher dresses balls from the same list.
struct ShopContent {
    std::vector<ShopItem> shopItems;
    std::string frameSpriteUsed;
    std::string frameSpriteNotUsed;
    std::string softCurrencySprite;
    std::string hardCurrencySprite;
};

/// Reads and checks content/shop.json of a content folder. On a fault: one line naming the file, the field and what
/// was expected. The player state keeps nine entries, so the list holds exactly nine items.
engine::Result<ShopContent> LoadShopContent(const std::filesystem::path& contentDir);
/// The same from a text.
engine::Result<ShopContent> ParseShopContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<ShopContent> kShopContent{&LoadShopContent};

} // namespace game::shop
