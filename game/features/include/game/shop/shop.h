#pragma once

#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "game/data/player_data.h"
#include "game/shop/shop_item.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::shop {

/// The ball skin shop: each item is bought once and owned for ever; among the owned ones, one is in use and dresses
/// every ball the launcher drops. The popup holds the screen while it is open.
class Shop : public engine::Behaviour {
public:
    explicit Shop(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    ui::PopupMotion motion;
    std::vector<ShopItem> shopItems;
    std::string frameSpriteUsed;
    std::string frameSpriteNotUsed;
    std::string softCurrencySprite;
    std::string hardCurrencySprite;
    bool popupOpen = false;

    /// Closed: no size, no opacity.
    void Start() override;

    void ShopPopupOpen();
    void ShopPopupClose();
    /// Takes the price and owns the item; it is not put in use.
    void BuyItem(int _index);
    /// Puts an owned item in use; the next ball wears it.
    void UseItem(int _index);

private:
    /// Each buy button is live while the balance in its item's currency covers the price.
    void RefreshBuyButtons();
    void MarkUsed(int _index, bool _used);
    void ShowOwned(const ShopItem& item, bool owned);
    bool Owned(int _index) const;
};

} // namespace game::shop
