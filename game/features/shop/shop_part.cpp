/*
 * Builds the shop popup and describes it as a screen part. Item data comes from the shop content
 * and item controls from the layout; BuildController joins the two by index into one Shop. Its
 * open, close, buy and use methods are then registered as operations, and the controller is
 * published for the rest of the screen.
 */
#include "game/shop/shop_part.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/opacity_group.h"
#include "game/hud/main.h"
#include "game/shop/shop.h"
#include "game/shop/shop_content.h"

namespace game::shop {
namespace {

using layout::Bindings;

constexpr const char* kPopupLayout = "shop_popup";
constexpr const char* kOpen = "ShopPopupOpen";
constexpr const char* kClose = "ShopPopupClose";
// This and kUse are both operation names and the start of the item buttons' object names, so
// renaming either affects the bindings as well as the operations.
constexpr const char* kBuy = "BuyItem";
constexpr const char* kUse = "UseItem";

const auto kMotionBindings =
    layout::MakeBindings<ui::PopupMotion>("Shop", kPopupLayout,
                                          {
                                              {"ShopPopup", &ui::PopupMotion::group},
                                              {"ShopPopupOpenPosition", &ui::PopupMotion::openPosition},
                                              {"ShopPopupFinalPosition", &ui::PopupMotion::finalPosition},
                                          });

// The controls of item i carry its index after a space, as its buttons do ("BuyItem 3").
const std::vector<std::shared_ptr<const Bindings<ShopItem>>>& ItemsBindings() {
    // Made once, on the first call, so the contract and BuildController work with the same tables.
    static const auto items =
        layout::NumberedBindings<ShopItem>(Data::PlayerData::kShopItems, [](const std::string& index) {
            // The index text already starts with the space: " 3" gives "ShopItemPrice 3" and
            // "BuyItem 3".
            return layout::MakeBindings<ShopItem>("Shop", kPopupLayout,
                                                  {
                                                      {"ShopItemPrice" + index, &ShopItem::priceText},
                                                      {"ShopItemCurrency" + index, &ShopItem::currencyImage},
                                                      {"ShopItemImage" + index, &ShopItem::itemImage},
                                                      {kBuy + index, &ShopItem::buyButton},
                                                      {kUse + index, &ShopItem::usedButton},
                                                      {"ShopItemFrame" + index, &ShopItem::frameImage},
                                                  });
        });
    return items;
}

// The contract wants one flat list, so the popup's motion table is followed by one table for each
// item.
std::vector<std::shared_ptr<const layout::BindingList>> AllBindings() {
    std::vector<std::shared_ptr<const layout::BindingList>> all = {kMotionBindings};
    all.insert(all.end(), ItemsBindings().begin(), ItemsBindings().end());
    return all;
}

Shop& BuildController(parts::PartContext& context, const layout::BuiltLayout& popup, const ShopContent& content) {
    engine::DisplayObject* root = popup.Find("ShopPopup");
    auto& shop = root->AddComponent<Shop>(context.shared.playerData);
    kMotionBindings->Apply(shop.motion, popup);
    shop.main = context.built.main;
    // The items must be copied in before the loop below binds their controls: assigning the list
    // afterwards would replace the bound references with those of the content.
    shop.shopItems = content.shopItems;
    // Bounded by both lists, so an item without a table, or a table without an item, is left
    // alone.
    for (size_t i = 0; i < shop.shopItems.size() && i < ItemsBindings().size(); ++i) {
        ItemsBindings()[i]->Apply(shop.shopItems[i], popup);
    }
    shop.frameSpriteUsed = content.frameSpriteUsed;
    shop.frameSpriteNotUsed = content.frameSpriteNotUsed;
    shop.softCurrencySprite = content.softCurrencySprite;
    shop.hardCurrencySprite = content.hardCurrencySprite;
    return shop;
}

const auto kOperations = layout::MakeOperations<Shop>({
    {kOpen, &Shop::ShopPopupOpen},
    {kClose, &Shop::ShopPopupClose},
    {kBuy, &Shop::BuyItem},
    {kUse, &Shop::UseItem},
});

void BuildShop(parts::PartContext& context) {
    const layout::BuiltLayout& popup = context.BuildLayout(kPopupLayout, context.built.canvas);
    // The content read here is the one ShopPart names under content; the two must stay in step.
    Shop& shop = BuildController(context, popup, context.Content(kShopContent));
    kOperations->AddTo(context.operations, engine::Ref<Shop>(&shop));
    context.built.shop = &shop;
}

} // namespace

parts::ScreenPart ShopPart() {
    // AllBindings and BuildController draw on the same tables, so a control added to an item's
    // table joins the contract by itself.
    return {.name = "Shop",
            .contract = {{kPopupLayout}, AllBindings(), {kOperations}},
            .content = {&kShopContent},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain},
            .gives = {parts::pieces::kShop},
            .build = BuildShop};
}

} // namespace game::shop
