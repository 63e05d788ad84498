/*
 * Checks what the bingo card gives besides marks: reward icons that come and go in timed phases,
 * the weighted choice of a reward, the star explosions, and the banner, key and rating invitation
 * of a completed line. The reward table is copied into the game when the screen is built, so a
 * test changes `rewards` before Open and `game->Rewards` after it. Time moves as the tests run the
 * engine, so many checks stand just before and just after the moment of a change.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/bingo/bingo_fixture.h"

namespace game::bingo {
namespace {

using testing::BingoFixture;
using testing::FruitType;
using testing::RewardType;

// Type, amount and card weight are what the tests vary, and the icon may be given too; the other
// fields stay fixed. The weight is the row's share in the draw for the card.
rewards::Reward Row(RewardType type, float amount, int32_t gridWeight, std::string icon = "icons/coin") {
    return {type, FruitType::None, std::move(icon), amount, true, 1, gridWeight};
}

class CardRewardsTest : public BingoFixture {
protected:
    // With a single row each draw gives the same reward, so the tests can expect exactly 25 soft
    // currency. It is set here because Open copies the table.
    CardRewardsTest() { rewards = {Row(RewardType::SoftCurrency, 25, 1)}; }

    std::vector<engine::DisplayObject*> Icons() {
        std::vector<engine::DisplayObject*> icons;
        for (engine::DisplayObject* icon : screen().FindAll(std::string(kGridRewardTemplate) + "(Clone)")) {
            // An icon marked for destruction can still be found in the tree, and would be counted
            // into the phase after its own.
            if (!icon->destroyPending()) {
                icons.push_back(icon);
            }
        }
        return icons;
    }
    /// Popups spawned straight under the card: those of the card rewards.
    int CardRewardPopups() {
        int count = 0;
        for (const auto& child : grid().object().children()) {
            count += child->name() == std::string(board::kRewardPopupTemplate) + "(Clone)" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CardRewardsTest, phases_run_ten_seconds_then_fifteen_active_and_five_inactive) {
    Open();
    struct Moment {
        double at;
        bool active;
        size_t icons;
    };
    // The first wait ends at 10 s, the active phase at 10 + 15 = 25 s and the inactive one at 25 +
    // 5 = 30 s. The moments lie 0.1 s to either side of these changes.
    const Moment moments[] = {{9.9, false, 0},  {10.1, true, 2},  {24.9, true, 2},
                              {25.1, false, 0}, {29.9, false, 0}, {30.1, true, 2}};
    // Open has already run one frame. Counting it makes the moments times since the start: the
    // first run lasts 9.9 - 1/60 s.
    double now = 1.0 / 60;
    for (const Moment& moment : moments) {
        engine.RunSeconds(moment.at - now);
        now = moment.at;
        EXPECT_EQ(grid().gridRewardsActive(), moment.active) << moment.at;
        EXPECT_EQ(Icons().size(), moment.icons) << moment.at;
        if (moment.icons == 2) {
            const auto [first, second] = grid().gridRewardNumberIndex();
            EXPECT_NE(first, second) << moment.at;
            for (int32_t cell : {first, second}) {
                EXPECT_FALSE(grid().gridNumbers[cell].marked) << moment.at;
            }
            const engine::DisplayObject* icon = Icons()[0];
            EXPECT_EQ(icon->FindChild(Grid::kRewardIconChild)->GetComponent<engine::ui::Sprite>()->sprite,
                      "icons/coin");
            EXPECT_EQ(icon->localScale(), engine::Vec3::One());
        }
    }
}

TEST_F(CardRewardsTest, an_active_phase_with_fewer_than_five_unmarked_cells_waits_five_seconds) {
    Open();
    // Starts from 24 unmarked cells, as the centre is free, and marks 20 of them to leave four.
    // Passing false keeps the lines completed on the way from paying and from dealing a new card,
    // which would undo the marks.
    for (int i = 0; i < Grid::kCells && grid().NonMarked().size() > 4; ++i) {
        if (i != Grid::kCentre) {
            grid().CheckNumber(grid().gridNumbers[i].value, false);
        }
    }
    engine.RunSeconds(10.1);
    EXPECT_FALSE(grid().gridRewardsActive());
    EXPECT_TRUE(Icons().empty());
    // A reward is held although the icons had no room; with an empty table, in the next test,
    // there is none.
    EXPECT_TRUE(grid().gridRewardItem());
    // The wait of five seconds began at 10 s and 0.1 s of it is gone, so about 4.9 s are left. The
    // tolerance takes up the length of a frame.
    EXPECT_NEAR(grid().gridRewardsTimer(), 5 - 0.1, 0.05);
}

TEST_F(CardRewardsTest, without_a_reward_table_no_phase_puts_icons_on_the_card) {
    // Has to come before Open, which copies the table into the game.
    rewards.clear();
    Open();
    engine.RunSeconds(10.1);
    EXPECT_FALSE(grid().gridRewardsActive());
    EXPECT_TRUE(Icons().empty());
    EXPECT_FALSE(grid().gridRewardItem());
    EXPECT_NEAR(grid().gridRewardsTimer(), 5 - 0.1, 0.05);
}

TEST_F(CardRewardsTest, marking_a_rewarded_cell_credits_at_once_logs_it_and_shows_its_popup_later) {
    Open();
    engine.RunSeconds(10.1);
    ASSERT_TRUE(grid().gridRewardsActive());
    // The index names a cell and not a number, so the number to mark is looked up in that cell.
    const int32_t cell = grid().gridRewardNumberIndex()[0];
    engine::LogCapture log;
    grid().CheckNumber(grid().gridNumbers[cell].value, true);
    EXPECT_EQ(playerData.SoftCurrencyNumber(), 25);
    EXPECT_TRUE(log.Contains("bingo card reward: 25 SoftCurrency"));
    // The popup comes between 0.75 s and 0.85 s after the mark, while the balance above was
    // already checked without running a frame.
    engine.RunSeconds(0.75);
    EXPECT_EQ(CardRewardPopups(), 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(CardRewardPopups(), 1);
}

TEST_F(CardRewardsTest, rewarded_cells_keep_paying_through_the_inactive_phase_and_a_new_card) {
    SaveOrderedCard();
    Open();
    engine.RunSeconds(10.1);
    // Kept from the active phase, so that one of these cells can be marked after the phase has
    // ended.
    const std::array<int32_t, 2> cells = grid().gridRewardNumberIndex();
    // Reaches 25.1 s, just inside the inactive phase.
    engine.RunSeconds(15);
    ASSERT_FALSE(grid().gridRewardsActive());
    // A completed column deals a new card.
    for (int row = 0; row < 5; ++row) {
        // Marks 61 to 65. The fifth completes the last column, which pays the key checked below.
        grid().CheckNumber(OrderedValue(4, row), true);
    }
    ASSERT_EQ(playerData.KeysNumber(), 1);
    const double soft = playerData.SoftCurrencyNumber();
    // The reward belongs to the place on the card: the number is read from the new card, at the
    // old index. The balance is compared with the one just before, because the column may already
    // have covered a rewarded cell and been paid for it.
    grid().CheckNumber(grid().gridNumbers[cells[1]].value, true);
    EXPECT_EQ(playerData.SoftCurrencyNumber() - soft, 25);
}

TEST_F(CardRewardsTest, random_reward_follows_the_card_weights) {
    Open();
    // The screen is already built, so the game's own table is replaced. The amounts 1, 2 and 3
    // serve as row numbers for the counts.
    game->Rewards = {Row(RewardType::SoftCurrency, 1, 0), Row(RewardType::HardCurrency, 2, 3),
                     Row(RewardType::Balls, 3, 1)};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const auto row = grid().RandomReward();
        ASSERT_TRUE(row);
        counts[static_cast<int>(row->amount) - 1] += 1;
    }
    EXPECT_EQ(counts[0], 0);
    // Weights 3 and 1 share 4000 draws as about 3000 to 1000, a ratio near 3. The row with weight
    // 0 must not come up at all.
    EXPECT_NEAR(static_cast<double>(counts[1]) / counts[2], 3.0, 0.4);

    game->Rewards = {Row(RewardType::Keys, 1, 0), Row(RewardType::Balls, 2, 0)};
    EXPECT_EQ(grid().RandomReward()->rewardType, RewardType::Keys) << "all weights 0: the first row";
    game->Rewards.clear();
    EXPECT_FALSE(grid().RandomReward());
}

TEST_F(CardRewardsTest, weights_adding_up_beyond_32_bits_still_draw_a_row) {
    Open();
    // Two such weights add up to 4294967294, twice what a signed 32-bit sum can hold.
    const int32_t most = std::numeric_limits<int32_t>::max();
    game->Rewards = {Row(RewardType::SoftCurrency, 1, most), Row(RewardType::HardCurrency, 2, most)};
    const auto row = grid().RandomReward();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rewardType, RewardType::SoftCurrency);
}

TEST_F(CardRewardsTest, star_explosions_sit_and_turn_by_the_kind_of_mark_with_their_popup) {
    Open();
    // Column 3, row 1 lies off the centre both across and down, so an effect placed by the cell
    // can be told from one placed by the centre on either axis.
    engine::DisplayObject& reference = grid().gridNumbers[CellOf(3, 1)].text->object();
    const engine::Vec3 ref = reference.position();
    const engine::Vec3 centre = grid().gridCenter->position();
    struct Case {
        StarExplosionType type;
        const char* effect;
        engine::Vec3 at;
        float rotation;
        const char* amount;
    };
    const Case cases[] = {
        {StarExplosionType::number, kStarExplosionNumberTemplate, ref, 0, "+5"},
        {StarExplosionType::horizontal, kStarExplosionBingoTemplate, {centre.x, ref.y, centre.z}, 0, "+20"},
        {StarExplosionType::vertical, kStarExplosionBingoTemplate, {ref.x, centre.y, centre.z}, 90, "+20"},
        {StarExplosionType::diagonal1, kStarExplosionBingoTemplate, centre, -45, "+20"},
        {StarExplosionType::diagonal2, kStarExplosionBingoTemplate, centre, 45, "+20"},
        {StarExplosionType::global, kStarExplosionSuperBingoTemplate, centre, 0, "+100"},
    };
    for (const Case& c : cases) {
        // Gives the last effect time to end. Several cases share one template name, and Find could
        // otherwise return the effect of the case before.
        engine.RunSeconds(3);
        grid().StarExplosion(c.type, reference);
        engine::DisplayObject* effect = screen().Find(std::string(c.effect) + "(Clone)");
        ASSERT_NE(effect, nullptr) << c.effect;
        EXPECT_NEAR(effect->position().x, c.at.x, 1e-4) << c.effect;
        EXPECT_NEAR(effect->position().y, c.at.y, 1e-4) << c.effect;
        EXPECT_FLOAT_EQ(effect->rotation(), c.rotation) << c.effect;
        EXPECT_EQ(effect->parent(), grid().particlesParent.get());
        EXPECT_FALSE(effect->GetComponents<engine::ui::ParticleEffect>()[0]->particles().empty());
        // The newest popup is the last child of its parent.
        engine::DisplayObject* popup = grid().rewardsPopupParent->children().back().get();
        EXPECT_NEAR(popup->position().x, c.at.x, 1e-4) << c.effect;
        EXPECT_EQ(popup->GetComponent<rewards::RewardPopup>()->rewardValueText->text, c.amount) << c.effect;
    }
}

class BingoPopupTest : public BingoFixture {
protected:
    float BannerScale() { return parts.bingoPopup->bingo->localScale().x; }
    float KeyScale() { return parts.bingoPopup->key->localScale().x; }
    float BannerAlpha() { return parts.bingoPopup->bingoCanvasGroup->alpha; }
    float KeyAlpha() { return parts.bingoPopup->keyCanvasGroup->alpha; }
};

TEST_F(BingoPopupTest, celebration_springs_the_banner_fades_it_then_shows_and_hides_the_key) {
    Open();
    EXPECT_EQ(BannerScale(), 0);
    EXPECT_EQ(KeyScale(), 0);
    parts.bingoPopup->BingoAnimation();
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"Bingo"});
    struct Moment {
        double at;
        float bannerScale;
        float bannerAlpha;
        float keyScale;
        float keyAlpha;
    };
    // Out-elastic peaks at 1.87 a ninth of the way; the key grows with the default ease.
    const Moment moments[] = {{0.135, 1.867f, 1, 0, 0},  {1.5, 1, 1, 0, 0}, {3.0, 1, 1, 0, 0}, {3.7, 1, 0, 0, 0},
                              {4.3, 1, 0, 0.75f, 0.75f}, {4.8, 1, 0, 1, 1}, {5.1, 1, 0, 1, 1}, {6.1, 1, 0, 0, 0}};
    double now = 0;
    for (const Moment& moment : moments) {
        // Counts whole frames, so that rounding does not pile up: 0.135 s gives 8 frames, the step
        // to 1.5 s gives 82, and together they are the 90 frames of 1.5 s.
        engine.RunFrames(static_cast<int>(std::lround((moment.at - now) * 60)));
        now = moment.at;
        EXPECT_NEAR(BannerScale(), moment.bannerScale, 0.03) << moment.at;
        EXPECT_NEAR(BannerAlpha(), moment.bannerAlpha, 0.03) << moment.at;
        EXPECT_NEAR(KeyScale(), moment.keyScale, 0.03) << moment.at;
        EXPECT_NEAR(KeyAlpha(), moment.keyAlpha, 0.03) << moment.at;
        // Only the moment at 0.135 s falls in here; the confetti is not checked later.
        if (moment.at < 1) {
            EXPECT_TRUE(parts.bingoPopup->confetti->GetComponent<engine::ui::ParticleEffect>()->isAlive());
        }
    }
}

// The banner stands where the draw ball is: the ball makes way while the banner stands and comes back as it fades;
// a second line during the first one's celebration keeps it away until its own banner fades.
TEST_F(BingoPopupTest, the_draw_ball_makes_way_for_the_banner_while_it_stands) {
    Open();
    const auto ballAlpha = [this] { return parts.bingoPopup->drawBallGroup->alpha; };
    parts.bingoPopup->BingoAnimation();
    engine.RunSeconds(BingoPopup::kMakeWaySeconds + 0.05);
    EXPECT_FLOAT_EQ(ballAlpha(), 0);
    engine.RunSeconds(2);
    parts.bingoPopup->BingoAnimation(); // a second line, 2.3 s into the first celebration
    // Stops 0.1 s before the second banner begins to fade. The first one's time to fade has passed
    // by then, so a ball brought back by it would show here.
    engine.RunSeconds(BingoPopup::kBannerShownSeconds - 0.1);
    EXPECT_FLOAT_EQ(ballAlpha(), 0) << "the first banner's fade does not bring it back over the second";
    // The rest of the second banner's stand, its whole fade and a small margin.
    engine.RunSeconds(0.1 + BingoPopup::kBannerFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(ballAlpha(), 1);
    EXPECT_NEAR(BannerAlpha(), 0, 0.01);
}

TEST_F(BingoPopupTest, first_bingo_of_a_player_invites_a_rating_eight_point_six_seconds_on_and_later_ones_do_not) {
    Open();
    parts.bingoPopup->BingoAnimation();
    // With the 0.1 s run below this brackets the invitation between 8.55 s and 8.65 s.
    engine.RunSeconds(8.55);
    EXPECT_EQ(ratingPopup->opened, 0);
    EXPECT_FALSE(playerData.Rating());
    engine.RunSeconds(0.1);
    EXPECT_EQ(ratingPopup->opened, 1);
    // The flag is set when the popup opens and not when the line is completed. It is what keeps
    // the second celebration from inviting again.
    EXPECT_TRUE(playerData.Rating());

    parts.bingoPopup->BingoAnimation();
    engine.RunSeconds(9);
    EXPECT_EQ(ratingPopup->opened, 1);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Bingo", "Bingo"}));
}

TEST_F(BingoPopupTest, without_a_rating_popup_the_invitation_stays_due) {
    Open();
    // With nothing to open, the flag must stay unset; otherwise the player would count as invited
    // without having seen a popup.
    parts.bingoPopup->ratingPopup = nullptr;
    parts.bingoPopup->BingoAnimation();
    engine.RunSeconds(9);
    EXPECT_FALSE(playerData.Rating());
    parts.bingoPopup->ratingPopup = ratingPopup;
    parts.bingoPopup->BingoAnimation();
    engine.RunSeconds(9);
    EXPECT_EQ(ratingPopup->opened, 1);
    EXPECT_TRUE(playerData.Rating());
}

} // namespace
} // namespace game::bingo
