/*
 * Tests the shop content from both sides. The shipped shop.json has to load and give nine items
 * with a free first one, and copies of it, each spoiled in one place, have to be refused with one
 * exact line. The refusals run as a parameterised suite in which each Fault carries its own edit
 * and the line it expects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/shop/shop_content.h"
#include "support/result.h"

namespace game::shop {
namespace {

using Json = nlohmann::json;
using CurrencyType = ShopItem::CurrencyType;

// Reads the file without the loader under test, so the faults start from the plain JSON. If the
// file cannot be opened the text is empty and parse throws.
Json Shipped() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "shop.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(ShopContent, the_shipped_shop_gives_the_first_skin_away_and_prices_the_others_in_both_currencies) {
    auto loaded = LoadShopContent(TUMBLO_CONTENT_DIR);
    ASSERT_TRUE(Succeeded(loaded));
    const std::vector<ShopItem>& items = (*loaded).shopItems;
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].price, 0);
    // Counts the items priced above 0 in each currency; a free item adds to neither count.
    int soft = 0;
    int hard = 0;
    for (const ShopItem& item : items) {
        EXPECT_FALSE(item.itemSprite.empty());
        (item.currency == CurrencyType::HardCurrency ? hard : soft) += item.price > 0 ? 1 : 0;
    }
    EXPECT_GE(soft, 1);
    EXPECT_GE(hard, 1);
}

// The first member also becomes the test's name, so it must be unique and made of letters, digits
// and underscores. The last one leaves out the file prefix, which the test adds.
struct Fault {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
};

class ShopContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ShopContentFaults, stop_with_one_line_naming_the_file_and_the_field) {
    Json content = Shipped();
    // The edit works on a freshly read copy, so no case sees another's damage.
    GetParam().spoil(content);
    auto result = ParseShopContent(content.dump());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.fault().line, std::string("content/shop.json: ") + GetParam().line);
}

// The list is checked in both directions with different lines: erasing index 8 leaves eight
// entries and fails "at least 9", while a copied first item makes ten and fails "exactly 9".
INSTANTIATE_TEST_SUITE_P(
    ShopContent, ShopContentFaults,
    ::testing::Values(Fault{"misspelt_key", [](Json& c) { c["shopItems"][2]["rotates"] = true; },
                            "shopItems[2].rotates: unknown key"},
                      Fault{"unknown_top_key", [](Json& c) { c["ballSkins"] = Json::array(); },
                            "ballSkins: unknown key"},
                      Fault{"eight_items", [](Json& c) { c["shopItems"].erase(8); },
                            "shopItems: expected a list of at least 9 entries"},
                      Fault{"ten_items", [](Json& c) { c["shopItems"].push_back(c["shopItems"][0]); },
                            "shopItems: expected a list of exactly 9 items"},
                      Fault{"unknown_currency", [](Json& c) { c["shopItems"][4]["currency"] = "Keys"; },
                            "shopItems[4].currency: expected one of \"SoftCurrency\", \"HardCurrency\""},
                      Fault{"negative_price", [](Json& c) { c["shopItems"][1]["price"] = -5; },
                            "shopItems[1].price: expected a whole number >= 0"},
                      Fault{"missing_picture", [](Json& c) { c["shopItems"][3].erase("itemSprite"); },
                            "shopItems[3].itemSprite: expected a value (missing)"},
                      Fault{"missing_frame", [](Json& c) { c.erase("frameSpriteUsed"); },
                            "frameSpriteUsed: expected a value (missing)"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

} // namespace
} // namespace game::shop
