#include "game/shop/shop.h"

#include "engine/ui/button.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_together.h"
#include "game/hud/main.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/ui/button_look.h"

namespace game::shop {
namespace {

using CurrencyType = ShopItem::CurrencyType;
using RewardType = Data::RewardType;

} // namespace

void Shop::Start() {
    motion.Hide(object());
}

void Shop::ShopPopupOpen() {
    popupOpen = true;
    motion.OpenAndHold(object(), main);
    const int used = playerData.ShopItemUsed();
    for (int i = 0; i < static_cast<int>(shopItems.size()); ++i) {
        ShopItem& item = shopItems[static_cast<size_t>(i)];
        if (engine::ui::Image* icon = item.currencyImage.get()) {
            icon->sprite = item.currency == CurrencyType::HardCurrency ? hardCurrencySprite : softCurrencySprite;
        }
        if (engine::ui::Image* picture = item.itemImage.get()) {
            picture->sprite = item.itemSprite;
        }
        if (engine::ui::Label* price = item.priceText.get()) {
            price->text = Main::FormatNumber(static_cast<float>(item.price), false);
        }
        ShowOwned(item, Owned(i));
        MarkUsed(i, i == used);
    }
    RefreshBuyButtons();
}

void Shop::ShopPopupClose() {
    popupOpen = false;
    motion.CloseAndRelease(object(), main);
}

void Shop::BuyItem(int _index) {
    if (_index < 0 || _index >= static_cast<int>(shopItems.size())) {
        return;
    }
    const ShopItem& item = shopItems[static_cast<size_t>(_index)];
    {
        // The skin and its price reach the save together.
        Data::SaveTogether bought(playerData);
        // A skin that the player state holds no entry for cannot be owned, and so is not paid for.
        if (!playerData.OwnShopItem(_index)) {
            return;
        }
        sound::Play(*this, sound::kPurchase);
        if (ScreenMain* screenMain = main.get()) {
            screenMain->UpdateIndicators(item.currency == CurrencyType::HardCurrency ? RewardType::HardCurrency
                                                                                     : RewardType::SoftCurrency,
                                         -static_cast<float>(item.price));
        }
    }
    ShowOwned(item, true);
    RefreshBuyButtons();
    analytics::BuySkin(_index);
}

void Shop::UseItem(int _index) {
    // The use button of an item not owned is hidden; a script may still name the item.
    if (_index < 0 || _index >= static_cast<int>(shopItems.size()) || !Owned(_index)) {
        return;
    }
    MarkUsed(playerData.ShopItemUsed(), false);
    playerData.SetShopItemUsed(_index);
    MarkUsed(_index, true);
}

void Shop::RefreshBuyButtons() {
    for (const ShopItem& item : shopItems) {
        const double balance = item.currency == CurrencyType::HardCurrency ? playerData.HardCurrencyNumber()
                                                                           : playerData.SoftCurrencyNumber();
        if (engine::DisplayObject* buy = item.buyButton.get()) {
            if (auto* button = buy->GetComponent<engine::ui::Button>()) {
                ui::SetInteractable(*button, balance >= item.price);
            }
        }
    }
}

void Shop::MarkUsed(int _index, bool _used) {
    if (_index < 0 || _index >= static_cast<int>(shopItems.size())) {
        return;
    }
    ShopItem& item = shopItems[static_cast<size_t>(_index)];
    if (engine::ui::Image* frame = item.frameImage.get()) {
        frame->sprite = _used ? frameSpriteUsed : frameSpriteNotUsed;
    }
    if (engine::ui::Button* use = item.usedButton.get()) {
        ui::SetInteractable(*use, !_used);
    }
}

void Shop::ShowOwned(const ShopItem& item, bool owned) {
    // An item is bought, then used: the use button shows only once the buy button has gone (the buy button of an
    // item the balance cannot pay is dimmed, and must not show a use button through it).
    if (engine::DisplayObject* buy = item.buyButton.get()) {
        buy->SetActive(!owned);
    }
    if (engine::ui::Button* use = item.usedButton.get()) {
        use->object().SetActive(owned);
    }
}

bool Shop::Owned(int _index) const {
    const auto& owned = playerData.ShopItemOwned();
    return owned.has_value() && _index < static_cast<int>(owned->size()) && (*owned)[static_cast<size_t>(_index)];
}

} // namespace game::shop
