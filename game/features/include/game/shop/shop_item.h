#pragma once

#include <cstdint>
#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace game::shop {

/// One ball skin of the shop. The price, the currency, the picture and `rotate` are authored (content/shop.json);
/// the controls are bound from the shop popup.
struct ShopItem {
    enum class CurrencyType : int32_t { SoftCurrency = 0, HardCurrency = 1 };

    int32_t price = 0;
    engine::Ref<engine::ui::Label> priceText;
    CurrencyType currency = CurrencyType::SoftCurrency;
    engine::Ref<engine::ui::Image> currencyImage;
    /// The ball picture.
    std::string itemSprite;
    engine::Ref<engine::ui::Image> itemImage;
    /// Shown only while the item is not owned.
    engine::ObjectHandle buyButton;
    engine::Ref<engine::ui::Button> usedButton;
    /// Marks the item in use.
    engine::Ref<engine::ui::Image> frameImage;
    /// Balls in this skin roll: the launcher gives them friction.
    bool rotate = false;
};

} // namespace game::shop
