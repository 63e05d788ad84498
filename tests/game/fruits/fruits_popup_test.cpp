/*
 * Drives the fruit counter and the fruit popup through a real screen: the tests tap objects by
 * name, run the engine for the animations, and compare label texts with the player data. The
 * fixture sets content and parts first and Open then builds the screen, so a test that wants other
 * parts must choose them before Open. Payments go through the Main built with the screen, which
 * changes the data, the counter and the analytics together.
 */
#include "game/fruits/fruits_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "game/app/screens.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::fruits {
namespace {

using RewardType = Data::RewardType;
using FruitType = Data::FruitType;
using engine::ui::Click;
using engine::ui::ClickResult;

/// The board screen built from the game's own list of parts, for a new player.
class FruitsFixture : public game::testing::PartsFixture {
protected:
    FruitsFixture() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        UseParts(BoardScreenParts());
        SeedReturningPlayer(); // the consent popup and the tutorial have their own tests
    }
    // Hides the base Open to add the null check. ASSERT_ macros need a function that returns void,
    // so the check cannot sit in the constructor.
    void Open() {
        PartsFixture::Open();
        ASSERT_NE(built.fruitsPopup, nullptr);
    }
    // The label must name an object on the screen that carries a Label, because neither lookup is
    // checked.
    std::string Text(const std::string& label) { return screen().Find(label)->GetComponent<engine::ui::Label>()->text; }
    long FruitEvents() {
        const auto names = analytics.Names();
        return std::count(names.begin(), names.end(), "Fruit");
    }
};

TEST_F(FruitsFixture, a_new_player_sees_fifteen_empty_slots_and_no_kind_collected) {
    Open();
    EXPECT_EQ(Text("FruitsNumberText"), "0/15");
    ASSERT_EQ(Click(screen(), "FruitsOpen"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_TRUE(built.main->gameInnactive);
    // Slots and fruits are paired by index, so unequal sizes must stop the test before the loop.
    ASSERT_EQ(built.fruitsPopup->popupFruits.size(), playerData.Fruits().size());
    for (size_t i = 0; i < playerData.Fruits().size(); ++i) {
        const PopupFruits& slot = built.fruitsPopup->popupFruits[i];
        EXPECT_EQ(slot.numberText->text, "0") << i;
        EXPECT_EQ(slot.imageHolder->sprite, playerData.Fruits()[i].sprite) << i;
    }
    ASSERT_EQ(Click(screen(), "FruitsClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_FALSE(built.main->gameInnactive);
    // The 0.6 seconds after the close tap must be enough for the fade to end at zero.
    EXPECT_FLOAT_EQ(built.fruitsPopup->fruitsMenuCanvasGroup->alpha, 0);
}

// A chest pays three new kinds in three calls: one event each; a kind already held raises its count and sends none.
TEST_F(FruitsFixture, each_new_kind_is_reported_once_and_the_popup_shows_the_counts) {
    Open();
    analytics.Clear();
    for (FruitType kind : {FruitType::Apple, FruitType::Kiwi, FruitType::Watermelon}) {
        built.main->UpdateIndicators(RewardType::Fruit, 1, kind);
    }
    EXPECT_EQ(FruitEvents(), 3);
    EXPECT_EQ(Text("FruitsNumberText"), "3/15");
    // Kiwi goes from 1 to 1 + 2 = 3 pieces, while the number of kinds stays at three.
    built.main->UpdateIndicators(RewardType::Fruit, 2, FruitType::Kiwi);
    EXPECT_EQ(FruitEvents(), 3);
    EXPECT_EQ(Text("FruitsNumberText"), "3/15");

    ASSERT_EQ(Click(screen(), "FruitsOpen"), ClickResult::Clicked);
    const auto& fruits = playerData.Fruits();
    for (size_t i = 0; i < fruits.size(); ++i) {
        const std::string expected =
            fruits[i].fruitType == FruitType::Kiwi                                                    ? "3"
            : fruits[i].fruitType == FruitType::Apple || fruits[i].fruitType == FruitType::Watermelon ? "1"
                                                                                                      : "0";
        EXPECT_EQ(built.fruitsPopup->popupFruits[i].numberText->text, expected) << i;
    }
}

TEST_F(FruitsFixture, the_popup_opens_on_the_island_too) {
    // Replaces the board parts that the constructor chose.
    UseParts(IslandScreenParts());
    Open();
    ASSERT_EQ(Click(screen(), "FruitsOpen"), ClickResult::Clicked);
    EXPECT_TRUE(built.main->gameInnactive);
}

} // namespace
} // namespace game::fruits
