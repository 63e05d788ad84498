/*
 * Reads the shop's items and shared sprite names from JSON, from a file or from text, under the
 * same rules. Errors gather in the reader and are turned into a Fault at the end.
 */
#include "game/shop/shop_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/data/player_data.h"

namespace game::shop {
namespace {

using Json = nlohmann::json;

// An item's place in the list is also its index in the player's data, so the list must have
// exactly this length.
constexpr size_t kItems = Data::PlayerData::kShopItems;

// A failure is noted in the reader, not returned, so the item may be incomplete; ReadShopContent
// then discards the whole shop.
ShopItem ReadItem(content::ContentReader& reader, const Json& node, const std::string& path) {
    if (!node.is_object()) {
        reader.Fail(path, "an object");
    }
    reader.RefuseUnknownKeys(node, path, {"price", "currency", "itemSprite", "rotate"});
    ShopItem item;
    item.price = reader.Int(node, path, "price", 0);
    // The result is cast straight to CurrencyType, so the names must stay in the enum's order.
    item.currency =
        static_cast<ShopItem::CurrencyType>(reader.OneOf(node, path, "currency", {"SoftCurrency", "HardCurrency"}));
    item.itemSprite = reader.String(node, path, "itemSprite");
    item.rotate = reader.Bool(node, path, "rotate");
    return item;
}

engine::Result<ShopContent> ReadShopContent(content::ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(
        root, "", {"shopItems", "frameSpriteUsed", "frameSpriteNotUsed", "softCurrencySprite", "hardCurrencySprite"});
    ShopContent shop;
    const Json& list = reader.Array(root, "", "shopItems", kItems);
    // Checked only while the reader is ok, so a list that already failed does not get a second
    // complaint.
    if (reader.ok() && list.size() != kItems) {
        reader.Fail("shopItems", "a list of exactly " + std::to_string(kItems) + " items");
    }
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        shop.shopItems.push_back(ReadItem(reader, list[i], content::ItemPath("shopItems", i)));
    }
    shop.frameSpriteUsed = reader.String(root, "", "frameSpriteUsed");
    shop.frameSpriteNotUsed = reader.String(root, "", "frameSpriteNotUsed");
    shop.softCurrencySprite = reader.String(root, "", "softCurrencySprite");
    shop.hardCurrencySprite = reader.String(root, "", "hardCurrencySprite");
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return shop;
}

} // namespace

engine::Result<ShopContent> LoadShopContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<ShopContent>(contentDir, "shop.json", ReadShopContent);
}

engine::Result<ShopContent> ParseShopContent(std::string_view text) {
    return content::ParseContentText<ShopContent>(text, "shop.json", ReadShopContent);
}

} // namespace game::shop
