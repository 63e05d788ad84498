/*
 * Tests the shop on the complete board screen, from the look of its items to the effect of a skin
 * in play. A test opens the screen, gives the player money, opens the shop and clicks controls
 * named by kind and item index. Buying changes the balance and the list of owned items in the
 * player data; using an owned item moves the frame mark and decides the next ball's picture, its
 * friction and what a cone pays. Buying and using are separate steps, and an item must be owned
 * before it can be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/app/screens.h"
#include "game/board/ball.h"
#include "game/board/cone_trigger.h"
#include "game/board/game.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "game/shop/shop.h"
#include "support/parts_fixture.h"

namespace game::shop {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;
using RewardType = Data::RewardType;

/// The whole board screen as the game builds it, with the shipped content and a new player.
class ShopOnTheBoard : public game::testing::PartsFixture {
protected:
    // The fixed seed makes the engine's random choices the same in each run. The screen is not
    // opened here, so a test can still change the player state first.
    ShopOnTheBoard() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        engine.random().Seed(5);
        UseParts(BoardScreenParts());
        SeedReturningPlayer(); // the consent popup and the tutorial have their own tests
    }

    // The wait lets the popup finish opening before its items are clicked.
    void OpenShop() {
        ASSERT_EQ(Click(screen(), "ShopPopupOpen"), ClickResult::Clicked);
        engine.RunSeconds(0.6);
    }
    void CloseShop() {
        ASSERT_EQ(Click(screen(), "ShopPopupClose"), ClickResult::Clicked);
        engine.RunSeconds(0.6);
    }
    // Controls are found by name and index, as in "BuyItem 3". The pair must exist on the screen,
    // since a reference has to be returned even after the check has failed.
    engine::DisplayObject& Control(const std::string& name, int index) {
        engine::DisplayObject* found = screen().Find(name + " " + std::to_string(index));
        EXPECT_NE(found, nullptr) << name << " " << index;
        return *found;
    }
    // Shown and live are different things: a bought item's buy button is hidden, while one that
    // costs too much stays visible but takes no clicks.
    bool BuyShown(int index) { return Control("BuyItem", index).activeInHierarchy(); }
    bool BuyLive(int index) { return Control("BuyItem", index).GetComponent<engine::ui::Button>()->interactable; }
    bool UseLive(int index) { return Control("UseItem", index).GetComponent<engine::ui::Button>()->interactable; }
    const std::string& Frame(int index) {
        return Control("ShopItemFrame", index).GetComponent<engine::ui::Image>()->sprite;
    }
    // The index is not checked; it has to lie within the shop's list, 0 to 8 with the shipped
    // content.
    const ShopItem& Item(int index) { return shopContent.shopItems[static_cast<size_t>(index)]; }
    /// The first item priced in that currency above 0.
    int FirstPricedIn(ShopItem::CurrencyType currency) {
        for (int i = 0; i < static_cast<int>(shopContent.shopItems.size()); ++i) {
            if (Item(i).currency == currency && Item(i).price > 0) {
                return i;
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so an index is
        // still returned.
        ADD_FAILURE() << "no item priced in that currency";
        return 0;
    }
    // Adds the amount to the player's balance in that currency; it buys nothing.
    void Pay(ShopItem::CurrencyType currency, float amount) {
        playerData.ChangeCurrencyValue(currency == ShopItem::CurrencyType::HardCurrency ? RewardType::HardCurrency
                                                                                        : RewardType::SoftCurrency,
                                       amount);
    }
    double Balance(ShopItem::CurrencyType currency) {
        return currency == ShopItem::CurrencyType::HardCurrency ? playerData.HardCurrencyNumber()
                                                                : playerData.SoftCurrencyNumber();
    }
};

TEST_F(ShopOnTheBoard, a_new_player_sees_the_first_skin_in_use_and_eight_to_buy_and_the_board_is_held_while_open) {
    Open();
    OpenShop();
    EXPECT_TRUE(built.main->IsGameInnactive());
    // The first skin is owned, so it has no buy button, and it is in use, so its use button is
    // off.
    EXPECT_FALSE(BuyShown(0));
    EXPECT_FALSE(UseLive(0));
    EXPECT_EQ(Frame(0), shopContent.frameSpriteUsed);
    for (int i = 1; i < 9; ++i) {
        EXPECT_TRUE(BuyShown(i)) << i;
        // The use button is live even for an item not yet owned; the refusal is left to UseItem.
        EXPECT_TRUE(UseLive(i)) << i;
        EXPECT_EQ(Frame(i), shopContent.frameSpriteNotUsed) << i;
        EXPECT_EQ(Control("ShopItemImage", i).GetComponent<engine::ui::Image>()->sprite, Item(i).itemSprite);
        EXPECT_EQ(Control("ShopItemCurrency", i).GetComponent<engine::ui::Image>()->sprite,
                  Item(i).currency == ShopItem::CurrencyType::HardCurrency ? shopContent.hardCurrencySprite
                                                                           : shopContent.softCurrencySprite);
        EXPECT_EQ(Control("ShopItemPrice", i).GetComponent<engine::ui::Label>()->text,
                  built.main->FormatNumber(static_cast<float>(Item(i).price), false));
    }
    CloseShop();
    EXPECT_FALSE(built.main->IsGameInnactive());
}

// The fixture already brings gtest's Test class with it, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShopPrices : public ShopOnTheBoard, public ::testing::WithParamInterface<ShopItem::CurrencyType> {};

TEST_P(ShopPrices, a_price_equal_to_the_balance_buys_and_leaves_nothing_for_the_dearer_items) {
    const ShopItem::CurrencyType currency = GetParam();
    Open();
    const int index = FirstPricedIn(currency);
    // The balance starts at 0 here, so it now equals the price exactly, the lowest balance that
    // can buy.
    Pay(currency, static_cast<float>(Item(index).price));
    OpenShop();
    ASSERT_TRUE(BuyLive(index));
    EXPECT_EQ(Click(screen(), "BuyItem " + std::to_string(index)), ClickResult::Clicked);
    EXPECT_DOUBLE_EQ(Balance(currency), 0);
    EXPECT_TRUE((*playerData.ShopItemOwned())[static_cast<size_t>(index)]);
    EXPECT_FALSE(BuyShown(index));
    // Bought, not in use.
    EXPECT_EQ(playerData.ShopItemUsed(), 0);
    // The purchase has emptied the balance, so each priced item in this currency must now be off,
    // the bought one included.
    for (int i = 1; i < 9; ++i) {
        if (Item(i).currency == currency && Item(i).price > 0) {
            EXPECT_FALSE(BuyLive(i)) << i;
        }
    }
    // The event names the skin by its index, held as a 64-bit integer, so the expected value is
    // cast to the same type.
    EXPECT_THAT(analytics.Sent(),
                ::testing::Contains(engine::platform::SentEvent{"Buy_skin", {{"Type", static_cast<int64_t>(index)}}}));
}

TEST_P(ShopPrices, a_balance_one_short_of_the_price_cannot_buy) {
    const ShopItem::CurrencyType currency = GetParam();
    Open();
    const int index = FirstPricedIn(currency);
    // The nearest balance that must fail: for a price of 100 the player gets 99.
    Pay(currency, static_cast<float>(Item(index).price - 1));
    OpenShop();
    EXPECT_FALSE(BuyLive(index));
    // It looks off too.
    EXPECT_NE(Control("BuyItem", index).GetComponent<engine::ui::Image>()->color, engine::Color::White());
    EXPECT_EQ(Click(screen(), "BuyItem " + std::to_string(index)), ClickResult::NotInteractable);
    EXPECT_FALSE((*playerData.ShopItemOwned())[static_cast<size_t>(index)]);
    // The refused click has taken nothing, so the balance is still one below the price.
    EXPECT_DOUBLE_EQ(Balance(currency), Item(index).price - 1);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopPrices,
                         ::testing::Values(ShopItem::CurrencyType::SoftCurrency, ShopItem::CurrencyType::HardCurrency),
                         [](const ::testing::TestParamInfo<ShopItem::CurrencyType>& info) {
                             return info.param == ShopItem::CurrencyType::HardCurrency ? "hard" : "soft";
                         });

TEST_F(ShopOnTheBoard, a_skin_bought_and_used_dresses_the_next_ball_with_its_friction) {
    Open();
    // Looks for the first rotating skin after the one in use at the start. The shipped content
    // must hold one, as the loop has no other end.
    int rolling = 1;
    while (!Item(rolling).rotate) {
        ++rolling;
    }
    Pay(Item(rolling).currency, static_cast<float>(Item(rolling).price));
    OpenShop();
    ASSERT_EQ(Click(screen(), "BuyItem " + std::to_string(rolling)), ClickResult::Clicked);
    ASSERT_EQ(Click(screen(), "UseItem " + std::to_string(rolling)), ClickResult::Clicked);
    // The frame mark moves in one step.
    EXPECT_EQ(Frame(rolling), shopContent.frameSpriteUsed);
    EXPECT_FALSE(UseLive(rolling));
    EXPECT_EQ(Frame(0), shopContent.frameSpriteNotUsed);
    EXPECT_TRUE(UseLive(0));
    CloseShop();
    // The shop is closed first, because an open popup holds the board and no ball would be thrown.
    built.game->ThrowBall();
    engine.RunFrames(1);
    const auto balls = screen().FindAll(board::kLiveBallName);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->GetComponent<engine::ui::Sprite>()->sprite, Item(rolling).itemSprite);
    // The friction is read from the game's ball material, not from the ball itself.
    EXPECT_FLOAT_EQ(built.game->ballMaterial->friction(), board::Game::kRollingFriction);
}

TEST_F(ShopOnTheBoard, the_tenfold_skin_in_use_makes_a_coin_cone_pay_ten_times) {
    // The index of the last item. The control names below spell out the same 8, so they have to
    // change along with it.
    constexpr int kTenfoldSoft = 8;
    Open();
    Pay(Item(kTenfoldSoft).currency, static_cast<float>(Item(kTenfoldSoft).price));
    OpenShop();
    ASSERT_EQ(Click(screen(), "BuyItem 8"), ClickResult::Clicked);
    ASSERT_EQ(Click(screen(), "UseItem 8"), ClickResult::Clicked);
    CloseShop();
    engine::DisplayObject* cone = screen().Find("SoftCurrencyCone(Clone)");
    ASSERT_NE(cone, nullptr);
    // Read after the purchase, so the difference below holds nothing but the cone's payment.
    const double before = playerData.SoftCurrencyNumber();
    // A bare object with a live ball's name stands in for a thrown ball, and the trigger is called
    // directly, so the result does not hang on where a ball falls. A cone with amount 25 has to
    // pay 250.
    engine::DisplayObject& ball = screen().CreateObject(board::kLiveBallName);
    auto* trigger = cone->GetComponent<board::ConeTrigger>();
    trigger->OnTriggerEnter(ball);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber() - before, 10.0 * trigger->cone->amount);
}

TEST_F(ShopOnTheBoard, using_an_item_not_owned_changes_nothing) {
    Open();
    OpenShop();
    ASSERT_NE(built.shop, nullptr);
    // Item 3 exists but is not owned, and 42 lies outside the nine items. Both calls go past the
    // buttons and must leave the first skin in use.
    built.shop->UseItem(3);
    built.shop->UseItem(42);
    EXPECT_EQ(playerData.ShopItemUsed(), 0);
    EXPECT_EQ(Frame(0), shopContent.frameSpriteUsed);
}

// A player state whose list holds no entry for the skin (a new player's file may give a short one): the purchase
// cannot own it, and so takes nothing.
TEST_F(ShopOnTheBoard, a_skin_the_player_state_cannot_own_is_not_paid_for) {
    // The state is copied into a snapshot, its list is cut to the first skin alone, and the
    // snapshot is loaded back before the screen is built. Every index from 1 up then has no entry.
    Data::PlayerDataToSave shortList(playerData);
    shortList.shopItemOwned = std::vector<bool>{true};
    playerData.LoadSnapshot(shortList);
    Open();
    const int index = FirstPricedIn(ShopItem::CurrencyType::SoftCurrency);
    Pay(ShopItem::CurrencyType::SoftCurrency, static_cast<float>(Item(index).price));
    OpenShop();
    // The balance covers the price, so the button is live and the click arrives. The refusal
    // happens in the purchase itself: the money stays, the button stays and no event is sent.
    EXPECT_EQ(Click(screen(), "BuyItem " + std::to_string(index)), ClickResult::Clicked);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), Item(index).price);
    EXPECT_TRUE(BuyShown(index));
    EXPECT_THAT(analytics.Sent(), ::testing::Not(::testing::Contains(engine::platform::SentEvent{
                                      "Buy_skin", {{"Type", static_cast<int64_t>(index)}}})));
}

TEST_F(ShopOnTheBoard, what_was_bought_and_used_is_there_when_the_screen_comes_back) {
    Open();
    Pay(Item(1).currency, static_cast<float>(Item(1).price));
    OpenShop();
    ASSERT_EQ(Click(screen(), "BuyItem 1"), ClickResult::Clicked);
    ASSERT_EQ(Click(screen(), "UseItem 1"), ClickResult::Clicked);
    // Opening the screen again builds a new shop, while the player data lives on in the fixture.
    // What the new shop shows must therefore come from that data.
    Open();
    OpenShop();
    EXPECT_FALSE(BuyShown(1));
    EXPECT_EQ(Frame(1), shopContent.frameSpriteUsed);
    // The first skin is still owned after the change, so it can be used again and is not for sale.
    EXPECT_TRUE(UseLive(0));
    EXPECT_FALSE(BuyShown(0));
}

} // namespace
} // namespace game::shop
