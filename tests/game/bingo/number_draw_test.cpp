/*
 * Checks how the bingo screen draws numbers: which balls start a draw, when the number shows and
 * is handed over, which saved card and list survive a start, and when the one-more-ball offer
 * opens. Tests put saved state into playerData, call Open to build the screen from it, then pass
 * balls to the trigger and advance the engine clock. State has to be saved before Open, because
 * saved draws are replayed there. playerData outlives a second Open, which lets a test act out a
 * restart. Checked times lie slightly before or after the moment in question, leaving room for
 * whole frames.
 */
#include <algorithm>
#include <fstream>
#include <numeric>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bingo/bingo_fixture.h"
#include "game/data/game_data.h"
#include "support/result.h"

namespace game::bingo {
namespace {

using testing::BingoFixture;

// True when the list holds each number from 1 to kNumbers exactly once, in whatever order. A
// duplicate, a gap or an extra entry makes the sorted copy differ from the counted one. The list
// is taken by value so that sorting leaves the caller's draw order alone.
bool IsFullDrawList(std::vector<int32_t> list) {
    std::sort(list.begin(), list.end());
    std::vector<int32_t> all(BingoTrigger::kNumbers);
    std::iota(all.begin(), all.end(), 1);
    return list == all;
}

class NumberDrawTest : public BingoFixture {
protected:
    std::string DrawBallText() { return trigger().bingoDrawText->text; }
    /// Saves a card whose numbers are known and a draw list that starts with `first`.
    void SaveCardAndList(const std::vector<int32_t>& first) {
        SaveOrderedCard();
        std::vector<int32_t> list = first;
        // The numbers not in `first` follow in ascending order, so {61} gives 61, 1, 2, 3 and so
        // on. The list stays complete without duplicates, as long as `first` has none and keeps to
        // the range.
        for (int32_t n = 1; n <= BingoTrigger::kNumbers; ++n) {
            if (std::find(first.begin(), first.end(), n) == first.end()) {
                list.push_back(n);
            }
        }
        playerData.SetDrawNumbers(list);
        playerData.ChangeIsTuto(false);
    }
};

TEST_F(NumberDrawTest, fresh_player_draws_cells_3_14_and_17_first_third_and_fifth) {
    Open();
    EXPECT_FALSE(playerData.IsTuto());
    EXPECT_TRUE(IsFullDrawList(DrawList()));
    std::vector<std::string> drawn;
    for (int i = 0; i < 5; ++i) {
        DrawByBall();
        drawn.push_back(DrawBallText());
        // std::stoi throws on an empty text, so a draw that never showed its number fails here
        // too.
        const int32_t number = std::stoi(drawn.back());
        EXPECT_EQ(trigger().drawBallImage->sprite, content.drawBall.sprites[BingoTrigger::ColumnOf(number)]);
    }
    const std::vector<int32_t> values = CardValues();
    // Draws 0, 2 and 4 must hit cells 3, 14 and 17 of a card that is otherwise random, so the
    // expected texts are read from the card itself.
    EXPECT_EQ(drawn[0], std::to_string(values[3]));
    EXPECT_EQ(drawn[2], std::to_string(values[14]));
    EXPECT_EQ(drawn[4], std::to_string(values[17]));
    EXPECT_EQ(playerData.DrawIndex(), 5);
}

TEST_F(NumberDrawTest, draw_ball_picture_follows_the_card_column) {
    // Both ends of each column's range of fifteen numbers: 15 still belongs to column 0, while 16
    // is the first of column 1.
    const std::pair<int32_t, int> cases[] = {{1, 0},  {15, 0}, {16, 1}, {30, 1}, {31, 2},
                                             {45, 2}, {46, 3}, {60, 3}, {61, 4}, {75, 4}};
    for (const auto& [number, picture] : cases) {
        EXPECT_EQ(BingoTrigger::ColumnOf(number), picture) << number;
    }
}

TEST_F(NumberDrawTest, draw_fades_shows_the_number_at_half_a_second_and_hands_it_over_at_one) {
    SaveCardAndList({61});
    Open();
    EXPECT_EQ(trigger().drawBallCanvasGroup->alpha, 0);
    trigger().OnTriggerEnter(Ball());
    struct Moment {
        double at;
        bool ongoing;
        const char* text;
        int32_t drawIndex;
    };
    // The rows bracket three changes: the text appears between 0.45 and 0.55 s, the draw stops
    // being ongoing between 0.55 and 0.75 s, and the index moves on between 0.95 and 1.05 s. From
    // the second change to the third, the number is visible but not yet counted as drawn.
    const Moment moments[] = {{0.45, true, "", 0},
                              {0.55, true, "61", 0},
                              {0.75, false, "61", 0},
                              {0.95, false, "61", 0},
                              {1.05, false, "61", 1}};
    double now = 0;
    for (const Moment& moment : moments) {
        // RunSeconds takes a duration, not a point in time, so each step runs only the difference:
        // 0.55 - 0.45 = 0.1 s for the second row.
        engine.RunSeconds(moment.at - now);
        now = moment.at;
        EXPECT_EQ(trigger().drawOngoing(), moment.ongoing) << moment.at;
        EXPECT_EQ(DrawBallText(), moment.text) << moment.at;
        EXPECT_EQ(playerData.DrawIndex(), moment.drawIndex) << moment.at;
    }
    EXPECT_NEAR(trigger().drawBallCanvasGroup->alpha, 1, 1e-5);
    EXPECT_EQ(trigger().drawBallImage->sprite, content.drawBall.sprites[4]);
    // Cells are stored column by column, five to a column, so kCells - 5 is the top of the last
    // column, where the ordered card has 61.
    EXPECT_TRUE(grid().gridNumbers[Grid::kCells - 5].marked);
}

TEST_F(NumberDrawTest, ball_during_the_flash_is_ignored_and_one_after_it_draws_the_next_number) {
    SaveCardAndList({1, 2, 3});
    Open();
    trigger().OnTriggerEnter(Ball());
    engine.RunSeconds(0.5);
    // Half a second in, the first draw is still ongoing, so this ball must neither start a draw
    // nor be queued for later.
    trigger().OnTriggerEnter(Ball());
    engine.RunSeconds(0.3);
    // 0.8 s after the first draw began: its flash is over.
    trigger().OnTriggerEnter(Ball());
    // Now 1.25 s in all, but 0.45 s into the second accepted draw, so the old number still stands.
    // Had the ball at 0.5 s counted, its number would have replaced the 1 at about 1.0 s.
    engine.RunSeconds(0.45);
    EXPECT_EQ(DrawBallText(), "1");
    engine.RunSeconds(0.1);
    EXPECT_EQ(DrawBallText(), "2");
    engine.RunSeconds(0.5);
    // At 1.85 s both accepted draws are handed over. An index of 2 after three balls shows that
    // the ignored one used up no number.
    EXPECT_EQ(playerData.DrawIndex(), 2);
}

TEST_F(NumberDrawTest, only_live_balls_draw) {
    Open();
    // The name decides: a plain "Ball" without the "(Clone)" suffix is refused just like a dead
    // ball or a cone.
    for (const char* name : {"DeadBall", "Ball", "SoftCurrencyCone(Clone)"}) {
        trigger().OnTriggerEnter(screen().CreateObject(name));
        EXPECT_FALSE(trigger().drawOngoing()) << name;
    }
    // A ball that a bucket took this frame is still in the world until the frame ends, but it is gone.
    engine::DisplayObject& taken = screen().CreateObject("Ball(Clone)");
    taken.Destroy();
    trigger().OnTriggerEnter(taken);
    EXPECT_FALSE(trigger().drawOngoing());
    // Runs past the one-second handover, so a draw that had started unnoticed would show up in the
    // index.
    engine.RunSeconds(1.1);
    EXPECT_EQ(playerData.DrawIndex(), 0);
}

// Other tests call OnTriggerEnter directly; this one leaves the call to the physics engine, with a
// real body and collider dropping onto the trigger.
TEST_F(NumberDrawTest, a_ball_falling_into_the_tube_mouth_draws) {
    Open();
    engine::DisplayObject& mouth = trigger().object();
    engine::DisplayObject& ball = screen().CreateObject("Ball(Clone)");
    ball.SetPosition(mouth.position() + engine::Vec3{0, 0.6f, 0});
    ball.AddComponent<engine::physics::Rigidbody>();
    ball.AddComponent<engine::physics::CircleCollider>(0.12f);
    bool drew = false;
    // Stops at the first frame with a draw, and gives up after 60 frames so that a missed contact
    // fails instead of looping forever.
    for (int frame = 0; frame < 60 && !drew; ++frame) {
        // The tube moves on; the ball falls where the mouth is now.
        engine::Vec3 at = ball.position();
        // Only x is overwritten. The height stays as the physics step left it, so the fall itself
        // is undisturbed.
        at.x = mouth.position().x;
        ball.SetPosition(at);
        engine.RunFrames(1);
        drew = trigger().drawOngoing();
    }
    EXPECT_TRUE(drew);
}

TEST_F(NumberDrawTest, a_restart_replays_the_marks_without_rewards) {
    SaveCardAndList({1, 16, 70, 31, 2, 46});
    Open();
    for (int i = 0; i < 5; ++i) {
        DrawByBall();
    }
    // Taken after the five draws, so whatever they earned is already included. A replay that paid
    // rewards again would push the balances above these values.
    const std::vector<int32_t> card = CardValues();
    const int32_t balls = playerData.BallsNumber();
    const double soft = playerData.SoftCurrencyNumber();

    Open();
    EXPECT_EQ(CardValues(), card);
    EXPECT_EQ(playerData.BallsNumber(), balls);
    EXPECT_EQ(playerData.SoftCurrencyNumber(), soft);
    EXPECT_EQ(playerData.KeysNumber(), 0);
    // 70 is not on the card: four marks.
    EXPECT_EQ(grid().markers().size(), 4u);
    // The draws 1, 16, 31 and 2 on the ordered card. CellOf takes the column first, then the row,
    // so 2 lies at (0, 1), below the 1.
    for (int cell : {CellOf(0, 0), CellOf(1, 0), CellOf(2, 0), CellOf(0, 1)}) {
        EXPECT_TRUE(grid().gridNumbers[cell].marked) << cell;
    }
    EXPECT_FALSE(grid().gridNumbers[CellOf(3, 0)].marked);
    // The saved index is 5 after the restart, so the next ball takes the sixth entry, 46. Drawing
    // 1 again would mean that the replay had not kept its place.
    DrawByBall();
    EXPECT_EQ(DrawBallText(), "46");
    EXPECT_TRUE(grid().gridNumbers[CellOf(3, 0)].marked);
}

TEST_F(NumberDrawTest, saved_index_beyond_the_list_builds_a_new_list_for_the_card) {
    // 75 is the first index past a list of 75 numbers, 80 lies well beyond it, and -1 is before
    // its start.
    for (const int32_t index : {75, 80, -1}) {
        SaveCardAndList({});
        playerData.SetDrawIndex(index);
        Open();
        EXPECT_EQ(playerData.DrawIndex(), 0) << index;
        EXPECT_TRUE(IsFullDrawList(DrawList())) << index;
        // The saved list was complete already, so the zero index and the absence of markers are
        // what tell a fresh start from a replay.
        EXPECT_TRUE(grid().markers().empty()) << index;
    }
}

TEST_F(NumberDrawTest, saved_card_with_fewer_than_25_numbers_deals_a_new_card_with_its_own_list) {
    // Ten card numbers with an index of 3 that fits the three saved draws. ASSERT stops the test
    // if the JSON is refused, since the later checks would then describe another player.
    ASSERT_TRUE(Succeeded(playerData.ParseNewPlayer(R"({"gridNumbersSave": [3, 17, 33, 47, 62, 4, 18, 34, 48, 63],
                                                            "drawNumbers": [3, 17, 33], "drawIndex": 3,
                                                            "isTuto": false})")));
    Open();
    ASSERT_TRUE(playerData.GridNumbersSave());
    EXPECT_EQ(*playerData.GridNumbersSave(), CardValues());
    for (int i = 0; i < Grid::kCells; ++i) {
        // A dealt card keeps the column rule: cells 0 to 4 hold numbers of column 0, cells 5 to 9
        // those of column 1, and so on.
        EXPECT_EQ(BingoTrigger::ColumnOf(CardValues()[i]), i / 5) << i;
    }
    EXPECT_EQ(playerData.DrawIndex(), 0);
    EXPECT_TRUE(IsFullDrawList(DrawList()));
    EXPECT_TRUE(grid().markers().empty());
}

TEST_F(NumberDrawTest, a_new_card_dealt_at_start_replays_no_draws_of_a_list_left_from_another_card) {
    SaveCardAndList({});
    playerData.SetDrawIndex(70);
    for (int i = 0; i < Grid::kCells; ++i) {
        // Zeros in every cell make the saved card count as missing, while the list is complete and
        // index 70 lies inside it. Only the state of the card can therefore stop the 70 draws from
        // being replayed.
        playerData.SetGridNumberSave(i, 0);
    }
    Open();
    EXPECT_EQ(playerData.DrawIndex(), 0);
    EXPECT_TRUE(IsFullDrawList(DrawList()));
    EXPECT_TRUE(grid().markers().empty());
    // One cell of the 25 is not among the unmarked ones even before the first draw, which leaves
    // 24.
    EXPECT_EQ(grid().NonMarked().size(), 24u);
}

TEST_F(NumberDrawTest, offer_comes_with_the_fifth_ball_draw_then_every_fourth_once_three_tutorial_powerups_taken) {
    // One run of 13 draws on a newly opened screen, with the draw numbers, counted from 1, at
    // which the offer must open.
    struct Case {
        int tutorialPowerUps;
        /// Taken before this ball-caused draw (0: never).
        int thirdTakenBeforeDraw;
        std::vector<int> offersAfterDraws;
    };
    const Case cases[] = {
        {3, 0, {5, 9, 13}},
        {5, 0, {5, 9, 13}},
        {2, 0, {}},
        // The counter passed 4 while the player had taken two: no offer for the rest of the screen.
        {2, 7, {}},
        {2, 5, {5, 9, 13}},
    };
    for (const Case& c : cases) {
        // Player data and the rewarded action are shared by the cases, so both are reset before
        // Open. A leftover reward type would spoil the last check for a case without offers.
        playerData.ClearPlayerData();
        for (int i = 0; i < c.tutorialPowerUps; ++i) {
            playerData.IncrementPowerUpTutoCounter();
        }
        gameData.SetRewaredAction({}, std::nullopt);
        Open();
        std::vector<int> offers;
        for (int draw = 1; draw <= 13; ++draw) {
            if (draw == c.thirdTakenBeforeDraw) {
                playerData.IncrementPowerUpTutoCounter();
            }
            trigger().OnTriggerEnter(Ball());
            // Covers the offer's delay of about 1.5 s, so an offer is noted under the draw that
            // caused it and not under the next one.
            engine.RunSeconds(1.6);
            // `opened` is a running count, so exceeding the number of offers noted so far means
            // that this draw added one.
            if (offerPopup->opened > static_cast<int>(offers.size())) {
                offers.push_back(draw);
            }
        }
        EXPECT_EQ(offers, c.offersAfterDraws) << c.tutorialPowerUps << " " << c.thirdTakenBeforeDraw;
        EXPECT_EQ(gameData.RewardedType().value_or(""), offers.empty() ? "" : "OneMoreBall");
    }
}

TEST_F(NumberDrawTest, offer_waits_a_second_and_a_half_and_its_reward_draws_without_counting) {
    for (int i = 0; i < 3; ++i) {
        playerData.IncrementPowerUpTutoCounter();
    }
    Open();
    for (int draw = 1; draw < 5; ++draw) {
        DrawByBall();
    }
    // The fifth ball is sent by hand instead of through DrawByBall, so that the clock starts
    // exactly at its entry: closed at 1.45 s, open at 1.55 s.
    trigger().OnTriggerEnter(Ball());
    engine.RunSeconds(1.45);
    EXPECT_EQ(offerPopup->opened, 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(offerPopup->opened, 1);
    EXPECT_EQ(trigger().oneMoreBallCounter(), 1);
    // The next statement calls the action, so the test has to stop here if none was set.
    ASSERT_TRUE(gameData.RewardedAction());
    gameData.RewardedAction()();
    EXPECT_TRUE(trigger().drawOngoing());
    engine.RunSeconds(1.05);
    // The rewarded draw has been handed over by now, yet the counter is still 1: only draws caused
    // by a ball bring the next offer closer.
    EXPECT_EQ(trigger().oneMoreBallCounter(), 1);
}

TEST_F(NumberDrawTest, tube_sweeps_at_the_tuning_speed_and_turns_at_the_fitted_bounds) {
    for (const bool normalSpeed : {true, false}) {
        gameData.BingoTubeNormalSpeed(normalSpeed);
        Open();
        BingoTube& tube = *parts.bingoTube;
        const float speed = normalSpeed ? 2.0f : 1.0f;
        const float start = tube.object().position().x;
        engine.RunSeconds(0.5);
        // The tube sets off to the right: half a second moves it 1.0 at speed 2 and 0.5 at speed
        // 1.
        EXPECT_NEAR(tube.object().position().x - start, 0.5f * speed, 0.05f) << speed;
        float lowest = 0;
        float highest = 0;
        bool turnedLeft = false;
        // Eight seconds at 60 frames each. At speed 1, going from 0 to 2 and then to -2 takes six
        // seconds, so both turns fit in.
        for (int frame = 0; frame < 60 * 8; ++frame) {
            engine.RunFrames(1);
            const float x = tube.object().position().x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
            turnedLeft = turnedLeft || !tube.dirRight;
        }
        // The tube may pass a bound by up to one frame's travel before it turns, about 0.033 at
        // speed 2. The extra 1e-4 absorbs float rounding.
        const float step = speed / 60.0f;
        EXPECT_TRUE(turnedLeft);
        EXPECT_GE(highest, 2.0f);
        EXPECT_LE(highest, 2.0f + step + 1e-4f);
        EXPECT_LE(lowest, -2.0f);
        EXPECT_GE(lowest, -2.0f - step - 1e-4f);
    }
}

} // namespace
} // namespace game::bingo
