/*
 * Checks the card itself: dealing and restoring it, marking numbers, what lines and a full card
 * pay, and how the completed card stays in view over the new one. CheckNumber with true marks,
 * pays and deals a new card on a completed line; with false it only marks, which the tests use to
 * bring a card to one number short. Many tests save an ordered card before Open, so a cell's
 * number follows from its column and row. A new card is random and may hold the number just drawn,
 * so some expected payouts are worked out from the card that was dealt. Balances carry over when
 * the screen is reopened, so loops compare changes.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include "engine/ui/draw_order.h"
#include "engine/ui/particle_effect.h"
#include "game/bingo/bingo_fixture.h"
#include "game/bingo/held_card.h"

namespace game::bingo {
namespace {

using testing::BingoFixture;

class GridTest : public BingoFixture {
protected:
    /// Opens the board on the ordered card with a draw list of its own.
    void OpenOrderedCard() {
        // The grid takes over a saved card when the screen is built, so saving comes first;
        // without it Open would leave a random card.
        SaveOrderedCard();
        Open();
    }
    /// Opens the board on the ordered card, past the tutorial, with 1 to 75 in order as the draw list: the first
    /// five draws complete the first column. The list.
    std::vector<int32_t> OpenOrderedCardDrawingInOrder() {
        SaveOrderedCard();
        std::vector<int32_t> list(75);
        std::iota(list.begin(), list.end(), 1);
        playerData.SetDrawNumbers(list);
        playerData.ChangeIsTuto(false);
        Open();
        return list;
    }
    /// Marks cells the way the replay of a restart does: no rewards.
    void Replay(std::initializer_list<std::pair<int, int>> cells) {
        for (const auto& [column, row] : cells) {
            grid().CheckNumber(OrderedValue(column, row), false);
        }
    }
    engine::DisplayObject* Explosion(const char* templateName) {
        return screen().Find(std::string(templateName) + "(Clone)");
    }
    /// Cells of the new card after `cell` that hold `number`: the same scan marks them (and pays them).
    int LaterCellsHolding(int32_t number, int cell) {
        const std::vector<int32_t> card = CardValues();
        // The scan has already passed the cells up to `cell`. If 1 completes a line at cell 0, the
        // new card can hold it again in cells 1 to 4, and one mark follows; for 5 at cell 4 none
        // can.
        return static_cast<int>(std::count(card.begin() + cell + 1, card.end(), number));
    }
    bool IsOrderedCard() {
        for (int i = 0; i < Grid::kCells; ++i) {
            if (CardValues()[i] != OrderedValue(i / 5, i % 5)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(GridTest, new_card_takes_five_different_numbers_of_each_column_range_and_saves_them) {
    Open();
    const std::vector<int32_t> values = CardValues();
    for (int column = 0; column < 5; ++column) {
        std::set<int32_t> numbers;
        for (int row = 0; row < 5; ++row) {
            const int32_t value = values[CellOf(column, row)];
            // Column 2, for example, takes its numbers from 31 to 45. The set shows that the five
            // differ.
            EXPECT_GE(value, 15 * column + 1);
            EXPECT_LE(value, 15 * column + 15);
            numbers.insert(value);
        }
        EXPECT_EQ(numbers.size(), 5u) << column;
    }
    EXPECT_EQ(*playerData.GridNumbersSave(), values);
    const GridNumber& centre = grid().gridNumbers[Grid::kCentre];
    // The free centre is marked from the start and its number is made transparent. It counts once
    // in its column, its row and both diagonals, which gives the single ones below.
    EXPECT_TRUE(centre.marked);
    EXPECT_EQ(centre.text->color.a, 0);
    EXPECT_EQ(grid().NonMarked().size(), 24u);
    EXPECT_EQ(grid().xSum(), (std::vector<int32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(grid().ySum(), (std::vector<int32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(grid().diag1Sum(), 1);
    EXPECT_EQ(grid().diag2Sum(), 1);
}

TEST_F(GridTest, restart_restores_the_saved_card_unmarked) {
    Open();
    const std::vector<int32_t> card = CardValues();
    Open();
    EXPECT_EQ(CardValues(), card);
    EXPECT_EQ(grid().NonMarked().size(), 24u);
    EXPECT_EQ(grid().gridNumbers[7].text->text, std::to_string(card[7]));
}

TEST_F(GridTest, a_mark_that_completes_nothing_pays_number_reward_balls) {
    OpenOrderedCard();
    struct Case {
        int32_t number;
        int marks;
        int32_t balls;
    };
    // A number on the card; the free centre's number; a number the card does not hold.
    const Case cases[] = {{OrderedValue(1, 3), 1, 5}, {OrderedValue(2, 2), 0, 0}, {70, 0, 0}};
    // The cases share one card, so each is measured as a change: 19 adds one mark and five balls,
    // while 33 under the free centre and the absent 70 add nothing.
    for (const Case& c : cases) {
        const size_t marksBefore = grid().markers().size();
        const int32_t ballsBefore = playerData.BallsNumber();
        grid().CheckNumber(c.number, true);
        EXPECT_EQ(grid().markers().size() - marksBefore, static_cast<size_t>(c.marks)) << c.number;
        EXPECT_EQ(playerData.BallsNumber() - ballsBefore, c.balls) << c.number;
    }
    const GridNumber& marked = grid().gridNumbers[CellOf(1, 3)];
    EXPECT_TRUE(marked.marked);
    EXPECT_EQ(marked.text->color, engine::Color::White());
    EXPECT_EQ(grid().markers()[0]->position(), marked.text->object().position());
    EXPECT_NE(Explosion(kStarExplosionNumberTemplate), nullptr);
}

TEST_F(GridTest, line_completed_by_the_fifth_mark_resets_the_card_with_a_new_list_and_index_zero) {
    const std::vector<int32_t> list = OpenOrderedCardDrawingInOrder();
    const int32_t balls = playerData.BallsNumber();
    for (int i = 0; i < 5; ++i) {
        DrawByBall();
    }
    EXPECT_EQ(playerData.KeysNumber(), 1);
    // Four plain marks, then the line's shown balls.
    EXPECT_EQ(playerData.BallsNumber() - balls, 4 * 5 + 20);
    // Five numbers were drawn, yet the index is back at 0, because it belongs to the new list.
    // Keeping it at 5 would skip the first five numbers of that list.
    EXPECT_EQ(playerData.DrawIndex(), 0);
    EXPECT_NE(DrawList(), list);
    EXPECT_EQ(DrawList().size(), 75u);
    EXPECT_FALSE(IsOrderedCard());
    EXPECT_EQ(*playerData.GridNumbersSave(), CardValues());
    // The old marks are gone and no new one can follow: 5 has its place in cells 0 to 4, and the
    // scan stood at cell 4 when the card was dealt.
    EXPECT_TRUE(grid().markers().empty());
    const auto names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bingo"), 1);

    // The new list's first number is the next one drawn.
    const int32_t next = DrawList()[0];
    // Shows that the index and the list were replaced together: the draw takes the number read
    // above.
    DrawByBall();
    EXPECT_EQ(trigger().bingoDrawText->text, std::to_string(next));
}

// The state moves on at once; the view keeps the completed card in sight while the line is celebrated.
TEST_F(GridTest, a_line_one_number_short_glows_and_the_completed_card_stays_in_view_with_light_along_its_line) {
    OpenOrderedCardDrawingInOrder();
    for (int i = 0; i < 4; ++i) {
        DrawByBall();
    }
    // One number short of the first column: its last cell glows, and no other.
    std::vector<int> glowing;
    for (int i = 0; i < Grid::kCells; ++i) {
        if (grid().gridNumbers[static_cast<size_t>(i)].glow->activeSelf()) {
            glowing.push_back(i);
        }
    }
    EXPECT_EQ(glowing, std::vector<int>{CellOf(0, 4)});
    DrawByBall();
    EXPECT_FALSE(IsOrderedCard()) << "the new card is dealt at once";
    for (const GridNumber& cell : grid().gridNumbers) {
        EXPECT_FALSE(cell.glow->activeSelf()) << "the new card has no line one number short";
    }
    ASSERT_EQ(Count("HeldCard"), 1);
    std::vector<std::string> held;
    for (engine::DisplayObject* number : screen().FindAll("HeldNumber")) {
        held.push_back(number->GetComponent<engine::ui::Label>()->text);
    }
    ASSERT_EQ(held.size(), static_cast<size_t>(Grid::kCells));
    EXPECT_EQ(held[1], std::to_string(OrderedValue(0, 1))) << "the old numbers are shown";
    // 5 + 25 + 1 = 31 children. The free centre brings no mark of its own, but its number is one
    // of the 25.
    EXPECT_EQ(screen().Find("HeldCard")->children().size(), static_cast<size_t>(5 + Grid::kCells + 1))
        << "its five marks, its numbers and the line's light";
    engine::DisplayObject* flash = screen().Find("LineFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->rotation(), 90) << "along the first column";
    // The hold and the fade follow one another; the last 0.1 s is a margin.
    engine.RunSeconds(HeldCard::kHoldSeconds + HeldCard::kFadeSeconds + 0.1f);
    EXPECT_EQ(Count("HeldCard"), 0);
    EXPECT_EQ(Count("Marker(Clone)"), 0) << "the old marks go with it";
}

// Walks up the parents until it meets the root or runs out of tree. An object counts as being
// within itself.
bool Within(const engine::DisplayObject& object, const engine::DisplayObject& root) {
    for (const engine::DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// A draw item holds a pointer to one of several kinds of drawable, and the visitor asks whichever
// it is for its object. The return type is spelled out because a plain lambda would return the
// object by value.
const engine::DisplayObject& ObjectOf(const engine::ui::DrawItem& item) {
    return std::visit([](const auto* drawn) -> const engine::DisplayObject& { return drawn->object(); }, item.what);
}

// While the line is celebrated, the completed card covers what goes on beneath it, the draws that balls still in
// flight make on the new card included, and only the line's own payoff plays over it. The card goes with the banner:
// first its numbers and marks, then the empty card, so the two cards' numbers never show through each other.
TEST_F(GridTest, the_completed_card_covers_the_new_one_and_its_draws_and_goes_with_the_banner) {
    OpenOrderedCardDrawingInOrder();
    for (int i = 0; i < 5; ++i) {
        DrawByBall();
    }
    engine::DisplayObject* held = screen().Find("HeldCard");
    ASSERT_NE(held, nullptr);
    const engine::DisplayObject* linePopup = nullptr;
    for (engine::DisplayObject* popup : screen().FindAll("RewardPopup(Clone)")) {
        // Plain marks spawn popups from the same template, showing +5, so the text is what singles
        // out the line's popup.
        if (popup->GetComponent<rewards::RewardPopup>()->rewardValueText->text == "+20") {
            linePopup = popup;
        }
    }
    ASSERT_NE(linePopup, nullptr) << "the line's +20";
    grid().CheckNumber(grid().gridNumbers[0].value, true); // a ball in flight marks the new card
    trigger().DrawNumber();                                // and draws again: the draw ball swells
    engine.RunSeconds(0.7);

    // Later items are painted over earlier ones, so comparing the last item of one layer with the
    // first of the next settles their order. The starting values lie outside the list, so the
    // first item found replaces them.
    int lastBeneath = -1;
    int firstHeld = 1 << 30;
    int lastHeld = -1;
    int firstPayoff = 1 << 30;
    const std::vector<engine::ui::DrawItem> items = engine::ui::BuildDrawList(screen());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const engine::DisplayObject& drawn = ObjectOf(items[static_cast<size_t>(i)]);
        // The held card and the line's payoff are tested before the grid, so an item of theirs is
        // not counted as lying beneath, wherever it hangs in the tree.
        if (Within(drawn, *held)) {
            firstHeld = std::min(firstHeld, i);
            lastHeld = i;
        } else if (Within(drawn, *linePopup) || drawn.name() == std::string(kStarExplosionBingoTemplate) + "(Clone)") {
            firstPayoff = std::min(firstPayoff, i);
        } else if (Within(drawn, grid().object()) || drawn.name().rfind("DrawBall", 0) == 0) {
            lastBeneath = i;
        }
    }
    ASSERT_GE(lastBeneath, 0);
    ASSERT_GE(lastHeld, 0);
    EXPECT_LT(lastBeneath, firstHeld) << "the new card, its marks, their popups and the draw ball lie beneath";
    EXPECT_LT(lastHeld, firstPayoff) << "the line's stars and +20 play over the completed card";

    // Still whole while the banner stands; its numbers gone halfway through the banner's fade, the card with it.
    const auto heldNumber = [this] { return screen().Find("HeldNumber")->GetComponent<engine::ui::Label>(); };
    // DrawByBall runs 1.05 s, and the number reaches the card about one second into it, so the
    // line was 0.05 s old before the 0.7 s run above.
    const float sinceLine = 0.05f + 0.7f;
    // Stops 0.1 s before the hold ends, when nothing may have begun to fade.
    engine.RunSeconds(HeldCard::kHoldSeconds - 0.1f - sinceLine);
    EXPECT_FLOAT_EQ(held->GetComponent<HeldCard>()->group->alpha, 1);
    EXPECT_FLOAT_EQ(heldNumber()->color.a, 1);
    EXPECT_FLOAT_EQ(parts.bingoPopup->bingoCanvasGroup->alpha, 1);
    // Ends the hold and goes just past the middle of the fade. The numbers are fully gone there,
    // while the card as a whole is still more than half opaque.
    engine.RunSeconds(0.1f + HeldCard::kFadeSeconds / 2 + 0.05f);
    EXPECT_FLOAT_EQ(heldNumber()->color.a, 0);
    EXPECT_GT(held->GetComponent<HeldCard>()->group->alpha, 0.5f) << "the empty card still covers the new one";
    // The second half of the fade; the 0.05 s left over from the step before serves as the margin.
    engine.RunSeconds(HeldCard::kFadeSeconds / 2);
    EXPECT_EQ(Count("HeldCard"), 0);
    EXPECT_NEAR(parts.bingoPopup->bingoCanvasGroup->alpha, 0, 0.05f);
}

TEST_F(GridTest, each_line_pays_one_key_its_balls_and_a_new_card_with_its_effect) {
    struct Case {
        const char* line;
        std::initializer_list<std::pair<int, int>> before;
        std::pair<int, int> last;
        float rotation;
    };
    // Each case lists the marks made without pay, the mark that completes the line, and the turn
    // of the effect that shows which line was recognised.
    const Case cases[] = {
        {"column", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0, 4}, 90},
        {"row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {4, 0}, 0},
        // The diagonals run through the free centre: four marks complete them.
        {"first diagonal", {{0, 0}, {1, 1}, {3, 3}}, {4, 4}, -45},
        {"second diagonal", {{0, 4}, {1, 3}, {3, 1}}, {4, 0}, 45},
    };
    for (const Case& c : cases) {
        // Reopening restores the ordered card, which the case before has replaced. Keys and balls
        // stay with the player, hence the two balances taken here.
        OpenOrderedCard();
        const int32_t keys = playerData.KeysNumber();
        const int32_t balls = playerData.BallsNumber();
        Replay(c.before);
        const int32_t drawn = OrderedValue(c.last.first, c.last.second);
        grid().CheckNumber(drawn, true);
        // Has to be counted after the call, since it looks at the newly dealt card.
        const int later = LaterCellsHolding(drawn, CellOf(c.last.first, c.last.second));
        EXPECT_EQ(playerData.KeysNumber() - keys, 1) << c.line;
        // The completing mark pays the line's 20 and not a further 5. Later cells pay as plain
        // marks: the row ends with 61 at cell 20, and if the new card holds 61 in cells 21 to 24
        // the total is 25.
        EXPECT_EQ(playerData.BallsNumber() - balls, 20 + 5 * later) << c.line;
        EXPECT_FALSE(IsOrderedCard()) << c.line;
        EXPECT_EQ(grid().markers().size(), static_cast<size_t>(later)) << c.line;
        engine::DisplayObject* effect = Explosion(kStarExplosionBingoTemplate);
        ASSERT_NE(effect, nullptr) << c.line;
        EXPECT_FLOAT_EQ(effect->rotation(), c.rotation) << c.line;
        engine.RunSeconds(3);
        EXPECT_EQ(Explosion(kStarExplosionBingoTemplate), nullptr) << c.line << ": the effect goes when it is done";
    }
}

TEST_F(GridTest, a_row_and_a_column_completed_at_once_pay_once) {
    OpenOrderedCard();
    // Eight marks leave cell 0 as the one gap in both the first column and the first row, so a
    // single number completes the two.
    Replay({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    grid().CheckNumber(OrderedValue(0, 0), true);
    EXPECT_EQ(playerData.KeysNumber(), 1);
    // The player starts with 50 balls and gets 20 once, not 40. A further 5 comes only if the new
    // card holds 1 in cells 1 to 4.
    EXPECT_EQ(playerData.BallsNumber(), 50 + 20 + 5 * LaterCellsHolding(OrderedValue(0, 0), 0));
    EXPECT_EQ(screen().FindAll(std::string(kStarExplosionBingoTemplate) + "(Clone)").size(), 1u);
    EXPECT_FLOAT_EQ(Explosion(kStarExplosionBingoTemplate)->rotation(), 90) << "the column is tested first";
    const auto names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bingo"), 1);
}

TEST_F(GridTest, full_card_brings_a_new_card_and_its_balls_but_no_key) {
    OpenOrderedCard();
    // Marks 23 cells without pay, leaving only the last one. Lines fill up on the way, but with
    // false none of them deals a new card.
    for (int i = 0; i < Grid::kCells - 1; ++i) {
        if (i != Grid::kCentre) {
            grid().CheckNumber(OrderedValue(i / 5, i % 5), false);
        }
    }
    // 65 also completes its column, its row and the first diagonal. The full card goes before
    // them: 100 balls, no line's 20 and no key.
    grid().CheckNumber(OrderedValue(4, 4), true);
    EXPECT_EQ(playerData.KeysNumber(), 0);
    EXPECT_EQ(playerData.BallsNumber(), 50 + 100);
    EXPECT_NE(Explosion(kStarExplosionSuperBingoTemplate), nullptr);
    EXPECT_FALSE(IsOrderedCard());
}

TEST_F(GridTest, the_scan_marks_the_drawn_number_on_the_new_card_in_the_same_call) {
    // The new card is random: try seeds until it holds the drawn number after the completing cell.
    bool seen = false;
    for (uint64_t seed = 1; seed < 200 && !seen; ++seed) {
        engine.random().Seed(seed);
        OpenOrderedCard();
        Replay({{0, 1}, {0, 2}, {0, 3}, {0, 4}});
        // The number 1 sits at cell 0, the first the scan visits, so all the other cells of its
        // column are still to come and may hold it again.
        const int32_t drawn = OrderedValue(0, 0);
        grid().CheckNumber(drawn, true);
        // Keys carry over from pass to pass and each pass completes one column, so pass N, run
        // with seed N, ends with N keys.
        ASSERT_EQ(playerData.KeysNumber(), static_cast<int32_t>(seed));
        const std::vector<int32_t> card = CardValues();
        // The search skips cell 0: a 1 dealt back there lies behind the scan and stays unmarked,
        // which is the case without markers below.
        const auto at = std::find(card.begin() + 1, card.end(), drawn);
        if (at == card.end()) {
            EXPECT_TRUE(grid().markers().empty());
            continue;
        }
        seen = true;
        const auto cell = static_cast<size_t>(at - card.begin());
        EXPECT_TRUE(grid().gridNumbers[cell].marked);
        EXPECT_EQ(grid().markers().size(), 1u);
        // The sums start afresh with the new card; had the old column's count stayed, this would
        // be more than 1.
        EXPECT_EQ(grid().xSum()[0], 1);
    }
    EXPECT_TRUE(seen);
}

TEST_F(GridTest, a_number_marked_twice_counts_twice) {
    OpenOrderedCard();
    // Marking does not ask whether the cell is marked already, so the same number adds to the sums
    // and places a marker each time.
    Replay({{3, 1}, {3, 1}});
    EXPECT_EQ(grid().markers().size(), 2u);
    EXPECT_EQ(grid().xSum()[3], 2);
    EXPECT_EQ(grid().ySum()[1], 2);
    EXPECT_EQ(grid().diag1Sum(), 1);
    // Column 3, row 1 lies on the second diagonal: 1 for the free centre plus 2 marks makes 3. The
    // first diagonal keeps only the centre's 1.
    EXPECT_EQ(grid().diag2Sum(), 3);
}

TEST_F(GridTest, give_1_bingo_number_marks_a_cell_and_takes_its_number_off_the_draw_list) {
    OpenOrderedCard();
    const std::vector<int32_t> before = DrawList();
    grid().Give1BingoNumber();
    ASSERT_EQ(grid().NonMarked().size(), 23u);
    EXPECT_EQ(DrawList().size(), before.size() - 1);
    int32_t given = 0;
    // The grid picks the cell by itself, so the given number is found as the one marked cell
    // besides the free centre.
    for (const GridNumber& cell : grid().gridNumbers) {
        if (cell.marked && &cell != &grid().gridNumbers[Grid::kCentre]) {
            given = cell.value;
        }
    }
    const std::vector<int32_t> after = DrawList();
    EXPECT_EQ(std::count(after.begin(), after.end(), given), 0);
    EXPECT_EQ(playerData.BallsNumber(), 50 + 5);

    // A card without unmarked cells gives nothing.
    for (int32_t cell : grid().NonMarked()) {
        // Fills the card without pay and without a new deal, so the balance stays at 55 and no
        // unmarked cell is left to give.
        grid().CheckNumber(grid().gridNumbers[cell].value, false);
    }
    const size_t listSize = DrawList().size();
    grid().Give1BingoNumber();
    EXPECT_EQ(DrawList().size(), listSize);
    EXPECT_EQ(playerData.BallsNumber(), 50 + 5);
}

} // namespace
} // namespace game::bingo
