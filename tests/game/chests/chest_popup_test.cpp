/*
 * Drives the chest popup through the complete board screen: a test stocks the player, opens the
 * screen, taps objects by name and lets engine time run, then compares labels, sprites and player
 * data. The player data changes at the tap, while the labels and pictures follow the running show,
 * so the tests read both and depend on how many seconds have passed. Prices and rewards come
 * mostly from the shipped content through ChestAt, not from figures written here. Open has to come
 * before OpenChests, and OpenChests before the popup's buttons are tapped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/app/screens.h"
#include "game/chests/chest_anim.h"
#include "game/chests/chest_popup.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::chests {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;
using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

/// The whole board screen as the game builds it, with the shipped content and a new player.
class ChestsOnTheBoard : public game::testing::PartsFixture {
protected:
    // The fixed seed makes the random draws the same on each run.
    ChestsOnTheBoard() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        engine.random().Seed(5);
        UseParts(BoardScreenParts());
        SeedReturningPlayer(); // the consent popup and the tutorial have their own tests
    }

    // Runs 0.6 s on after the tap, and the timings in the tests start from there. A failed ASSERT
    // leaves this helper but not the test that called it.
    void OpenChests() {
        ASSERT_EQ(Click(screen(), "ChestPopupOpen"), ClickResult::Clicked);
        engine.RunSeconds(0.6);
    }
    // The named object must exist and carry a Label; neither is checked here.
    std::string Text(const std::string& name) { return screen().Find(name)->GetComponent<engine::ui::Label>()->text; }
    bool Live(const std::string& name) { return screen().Find(name)->GetComponent<engine::ui::Button>()->interactable; }
    // The index counts from 0, as playerData.Chest() does, and must lie within the shipped list.
    const Chest& ChestAt(int index) { return chestsContent.chests[static_cast<size_t>(index)]; }
    ChestPopup& Popup() { return *screen().Find("ChestPopup")->GetComponent<ChestPopup>(); }
    // A kind missing from the player's fruits counts as 0, so a test can ask before anything was
    // won.
    int FruitCount(FruitType type) {
        for (const Data::Fruit& fruit : playerData.Fruits()) {
            if (fruit.fruitType == type) {
                return fruit.number;
            }
        }
        return 0;
    }
    void GiveKeys(int keys) { playerData.ChangeCurrencyValue(RewardType::Keys, static_cast<float>(keys)); }
    /// The pictures of a chest's three fruits, in the order they pay.
    std::vector<std::string> FruitPictures(const Chest& chest) {
        // The outer loop follows the chest's rewards, so the order is the chest's and not the
        // collection's. A kind missing from the player's fruits adds nothing and shortens the
        // list, which is why it is read after the chest has paid.
        std::vector<std::string> pictures;
        for (FruitType type : {chest.fruit1Reward, chest.fruit2Reward, chest.fruit3Reward}) {
            for (const Data::Fruit& fruit : playerData.Fruits()) {
                if (fruit.fruitType == type) {
                    pictures.push_back(fruit.sprite);
                }
            }
        }
        return pictures;
    }
    /// The fruit the chest's reward popups show, if any: the gems' popup shows no picture.
    std::string FruitShown() {
        // Gives the first non-empty picture. An empty result means either no popup yet or just the
        // gems' one, so the gems are checked separately through their label.
        for (engine::DisplayObject* copy : screen().FindAll("ChestRewardPopup(Clone)")) {
            const std::string& picture = copy->FindChild("Icon")->GetComponent<engine::ui::Image>()->sprite;
            if (!picture.empty()) {
                return picture;
            }
        }
        return "";
    }
};

// The tap takes the price, pays the chest and moves on to the next one, all in one save; the show then only shows
// it, each step at its time from the tap, and lasts eleven seconds by its own reckoning.
TEST_F(ChestsOnTheBoard, keys_equal_to_the_price_open_the_chest_at_the_tap_and_the_show_shows_gems_then_fruits) {
    const Chest& first = ChestAt(0);
    // Exactly the price, so the test covers the boundary: equal is enough, and nothing is left
    // over.
    GiveKeys(first.keysRequested);
    Open();
    EXPECT_EQ(Text("ChestKeysText"), std::to_string(first.keysRequested));
    OpenChests();
    EXPECT_TRUE(built.main->IsGameInnactive());
    EXPECT_EQ(Text("ChestKeyButtonText"),
              std::to_string(first.keysRequested) + "/" + std::to_string(first.keysRequested) + "*");
    ASSERT_TRUE(Live("ChestOpenKey"));
    // No soft currency was given, so this button is off while the other one is on.
    EXPECT_FALSE(Live("ChestOpenSoft"));
    const float hardBefore = playerData.HardCurrencyNumber();

    // Kept from before the tap, because the label lags behind the player data, which has the gems
    // at once.
    const std::string hardShown = Text("HardCurrencyNumberText");
    // Fetches the names afresh at each call, so it counts the events sent up to that moment.
    const auto fruitEvents = [&] {
        const std::vector<std::string> names = analytics.Names();
        return std::count(names.begin(), names.end(), "Fruit");
    };

    ASSERT_EQ(Click(screen(), "ChestOpenKey"), ClickResult::Clicked);
    // No engine time runs between the tap and these checks; a payment made by the show would fail
    // here.
    EXPECT_EQ(playerData.KeysNumber(), 0);
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), hardBefore + static_cast<float>(first.hardAmount));
    EXPECT_EQ(FruitCount(first.fruit1Reward), 1);
    EXPECT_EQ(FruitCount(first.fruit2Reward), 1);
    EXPECT_EQ(FruitCount(first.fruit3Reward), 1);
    EXPECT_EQ(playerData.Chest(), 1);
    EXPECT_FALSE(Live("ChestOpenKey"));
    // The event carries the index of the chest that was opened, 0, although the player already
    // stands at chest 1.
    EXPECT_THAT(analytics.Sent(), ::testing::Contains(engine::platform::SentEvent{
                                      "Chest_open", {{"How", std::string("Key")}, {"Chest", int64_t{0}}}}));
    // Stops the test here if no show is running, as the next line reaches into it.
    ASSERT_TRUE(Popup().openingShow());
    EXPECT_FLOAT_EQ(Popup().openingShow()->duration(), 11.0f);

    const std::vector<std::string> fruits = FruitPictures(first);
    struct Moment {
        double at;
        bool gemsShown;
        /// The fruit the fruits' popup shows; none before the first.
        std::string fruit;
        /// The chest in the bottom bar: the opened one until the end of the show.
        std::string bottomChest;
    };
    // Most moments sit 0.05 s either side of a change: gems at 3 s, the first fruit at 5, the
    // second at 6, the end at 11. They must stay in ascending order, since the loop runs the
    // difference between neighbours.
    const Moment moments[] = {
        {2.95, false, "", first.closedSprite},
        {3.05, true, "", first.closedSprite},
        {4.95, true, "", first.closedSprite},
        {5.05, true, fruits[0], first.closedSprite},
        {5.95, true, fruits[0], first.closedSprite},
        {6.05, true, fruits[1], first.closedSprite},
        {7.05, true, fruits[2], first.closedSprite},
        {10.95, true, fruits[2], first.closedSprite},
        {11.05, true, fruits[2], ChestAt(1).closedSprite},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        // The times count from the tap, so only the gap is run: from 2.95 to 3.05 that is 0.1 s.
        engine.RunSeconds(moment.at - now);
        now = moment.at;
        EXPECT_EQ(Text("HardCurrencyNumberText") != hardShown, moment.gemsShown) << moment.at;
        EXPECT_EQ(FruitShown(), moment.fruit) << moment.at;
        // The collection's counter and its analytics follow as the fruits show: three kinds never held before.
        const bool fruitsShown = !moment.fruit.empty();
        // The counter does not climb fruit by fruit: at 5.05 s it already reads 3/15 while the
        // first fruit is showing.
        EXPECT_EQ(Text("FruitsNumberText"), fruitsShown ? "3/15" : "0/15") << moment.at;
        EXPECT_EQ(fruitEvents(), fruitsShown ? 3 : 0) << moment.at;
        EXPECT_EQ(screen().Find("ChestBottomUI")->GetComponent<engine::ui::Image>()->sprite, moment.bottomChest)
            << moment.at;
    }
    EXPECT_FALSE(Popup().openingShow());
    // Written out instead of built from the content, so it also pins the thousands separator; a
    // change to the shipped figure has to be made here too.
    EXPECT_EQ(Text("ChestSoftButtonText"), "2,500");
}

// The buttons of a chest that is showing stay off, also when its popup is closed and opened again meanwhile: it was
// opened twice, and the next chest skipped.
TEST_F(ChestsOnTheBoard, a_chest_that_is_showing_cannot_be_opened_again) {
    const Chest& first = ChestAt(0);
    // Twice the keys plus the soft price: a second opening of this chest could be paid either way,
    // so lack of money does not explain the buttons being off.
    GiveKeys(first.keysRequested * 2);
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(first.softRequested));
    Open();
    OpenChests();
    ASSERT_EQ(Click(screen(), "ChestOpenKey"), ClickResult::Clicked);
    // Two seconds in, before the gems show, so the closing and reopening fall within the show.
    engine.RunSeconds(2);
    ASSERT_EQ(Click(screen(), "ChestPopupClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    OpenChests();
    EXPECT_FALSE(Live("ChestOpenKey"));
    EXPECT_FALSE(Live("ChestOpenSoft"));
    EXPECT_EQ(Click(screen(), "ChestOpenKey"), ClickResult::NotInteractable);
    EXPECT_EQ(Click(screen(), "ChestOpenSoft"), ClickResult::NotInteractable);
    Popup().ChestOpenKey(); // even a call that does not go through the button
    // Brings the time since the tap to 2 + 0.6 + 0.6 + 9.1 = 12.3 s, past the end of the 11 s
    // show.
    engine.RunSeconds(9.1);
    EXPECT_EQ(playerData.Chest(), 1);
    EXPECT_EQ(playerData.KeysNumber(), first.keysRequested);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), first.softRequested);
    EXPECT_EQ(FruitCount(first.fruit1Reward), 1);
    const std::vector<std::string> names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Chest_open"), 1);
    // The keys left over now stand against the price of the next chest.
    EXPECT_EQ(Text("ChestKeyButtonText"),
              std::to_string(first.keysRequested) + "/" + std::to_string(ChestAt(1).keysRequested) + "*");
}

TEST_F(ChestsOnTheBoard, a_key_short_leaves_the_key_button_off_and_soft_currency_opens_the_chest) {
    const Chest& first = ChestAt(0);
    // One key below the price, the other side of the boundary, with exactly the soft price beside
    // it.
    GiveKeys(first.keysRequested - 1);
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(first.softRequested));
    Open();
    OpenChests();
    EXPECT_FALSE(Live("ChestOpenKey"));
    ASSERT_TRUE(Live("ChestOpenSoft"));
    ASSERT_EQ(Click(screen(), "ChestOpenSoft"), ClickResult::Clicked);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 0);
    EXPECT_EQ(playerData.KeysNumber(), first.keysRequested - 1);
    EXPECT_THAT(analytics.Sent(), ::testing::Contains(engine::platform::SentEvent{
                                      "Chest_open", {{"How", std::string("Soft")}, {"Chest", int64_t{0}}}}));
}

TEST_F(ChestsOnTheBoard, the_last_chest_pays_and_comes_back_showing_the_entry_after_it_at_the_end_of_the_show) {
    // A new player starts at chest 0, so kLastChest steps lead to the last one.
    for (int i = 0; i < Data::PlayerData::kLastChest; ++i) {
        playerData.IncrementChest();
    }
    const Chest& last = ChestAt(Data::PlayerData::kLastChest);
    GiveKeys(last.keysRequested);
    Open();
    OpenChests();
    const float hardBefore = playerData.HardCurrencyNumber();
    ASSERT_EQ(Click(screen(), "ChestOpenKey"), ClickResult::Clicked);
    // Still within the 11 s show. The popup already pictures the entry after the last chest, so
    // the content needs one chest more than can be opened.
    engine.RunSeconds(10.2);
    EXPECT_EQ(screen().Find("ChestClosedImage")->GetComponent<engine::ui::Image>()->sprite,
              ChestAt(Data::PlayerData::kLastChest + 1).closedSprite);
    // At 11.2 s the show is over, and the popup returns to the last chest, which the player has
    // not moved past.
    engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), hardBefore + static_cast<float>(last.hardAmount));
    EXPECT_EQ(playerData.Chest(), Data::PlayerData::kLastChest);
    EXPECT_EQ(screen().Find("ChestClosedImage")->GetComponent<engine::ui::Image>()->sprite, last.closedSprite);
    EXPECT_EQ(Text("ChestKeyButtonText"), "0/" + std::to_string(last.keysRequested) + "*");
}

TEST_F(ChestsOnTheBoard, next_chest_skips_one_and_stops_at_the_last) {
    Open();
    OpenChests();
    // The button has to accept all eight taps; reaching the last chest stops the count without
    // switching the button off.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(Click(screen(), "NextChest"), ClickResult::Clicked);
    }
    EXPECT_EQ(playerData.Chest(), Data::PlayerData::kLastChest);
    ASSERT_EQ(Click(screen(), "ChestPopupClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_FALSE(built.main->IsGameInnactive());
}

TEST_F(ChestsOnTheBoard, the_chest_shakes_every_ten_seconds_while_the_popup_is_open_and_comes_back_to_its_place) {
    Open();
    engine::DisplayObject* chest = screen().Find("ChestClosed");
    ASSERT_NE(chest->GetComponent<ChestAnim>(), nullptr);
    EXPECT_FALSE(chest->GetComponent<ChestAnim>()->enabled());
    OpenChests();
    // Taken after OpenChests has run its 0.6 s, as the place to compare with later.
    const engine::Vec3 rest = chest->position();
    // Counted from the tap that opens the popup, the checks fall at 9.6 s (at rest), 10.8 s
    // (shaking) and 11.8 s (back in place).
    engine.RunSeconds(9.0);
    EXPECT_EQ(chest->position(), rest);
    engine.RunSeconds(1.2);
    EXPECT_NE(chest->position(), rest);
    engine.RunSeconds(1.0);
    EXPECT_EQ(chest->position(), rest);
    ASSERT_EQ(Click(screen(), "ChestPopupClose"), ClickResult::Clicked);
    // No time runs after the tap, so closing must switch the shaking off at once.
    EXPECT_FALSE(chest->GetComponent<ChestAnim>()->enabled());
}

} // namespace
} // namespace game::chests
