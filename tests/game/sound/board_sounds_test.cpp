// The board's sounds in play: the board screen as the game builds it, with the game's sound recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bingo/bingo_fixture.h"
#include "game/board/ball.h"
#include "game/board/board_context.h"
#include "game/board/bucket_trigger.h"
#include "sound_fixture.h"

namespace game::sound {
namespace {

using Names = std::vector<std::string>;

class BoardSounds : public bingo::testing::BingoFixture {
protected:
    void OpenOrderedCard() {
        SaveOrderedCard();
        Open();
        sound.Played();
    }
    void Drop(float x) {
        const engine::Vec3 spawn = built.spawnPosition->position();
        screen().Spawn(board::kBallTemplate, nullptr, {x, spawn.y, 0});
    }
    static int Count(const Names& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    testing::RecordedSound sound{engine};
};

// One ball falls through the cones: each cone it hits ticks a step higher (a tick in the same frame as another is
// left out, and the next is higher still), up to the highest, and each pay-out chimes.
TEST_F(BoardSounds, a_ball_ticks_a_step_higher_on_each_cone_it_hits_and_chimes_for_its_pay_outs) {
    Open();
    sound.Played();
    const double coinsBefore = playerData.SoftCurrencyNumber();
    Drop(-1.5f);
    engine.RunSeconds(6);
    const Names played = sound.Played();
    std::vector<int> ticks;
    for (const std::string& name : played) {
        if (name.rfind("peg_", 0) == 0) {
            ticks.push_back(std::stoi(name.substr(4)));
        }
    }
    ASSERT_GE(ticks.size(), 5u) << "the ball hit few cones: " << ::testing::PrintToString(played);
    EXPECT_EQ(ticks[0], 0);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_TRUE(ticks[i] > ticks[i - 1] || ticks[i] == 7) << ::testing::PrintToString(ticks);
    }
    EXPECT_GT(playerData.SoftCurrencyNumber(), coinsBefore);
    EXPECT_GE(Count(played, "pay_soft"), 1);
    EXPECT_EQ(sound.audio().musicHeard(), "board");
}

TEST_F(BoardSounds, a_bucket_catches_with_a_thunk_and_the_chime_of_what_it_pays) {
    rewards = {game::rewards::Reward(bingo::testing::RewardType::Keys, bingo::testing::FruitType::None, "icons/key", 1,
                                     true, 1, 0)};
    Open();
    sound.Played();
    engine::DisplayObject* bucket = screen().Find("BucketCatch");
    ASSERT_NE(bucket, nullptr);
    bucket->GetComponent<board::BucketTrigger>()->OnTriggerEnter(Ball());
    EXPECT_EQ(sound.Played(), (Names{"bucket", "pay_item"}));
    EXPECT_EQ(playerData.KeysNumber(), 1);
}

// A ball in the tube draws a number: the whoosh at once, the bell as the number shows half a second later, the stamp
// as it reaches the card (1 is on this card).
TEST_F(BoardSounds, the_tube_whooshes_reveals_the_number_with_a_bell_and_the_card_stamps_it) {
    std::vector<int32_t> list{1};
    for (int32_t n = 2; n <= 75; ++n) {
        list.push_back(n);
    }
    playerData.SetDrawNumbers(list);
    playerData.ChangeIsTuto(false);
    OpenOrderedCard();
    trigger().OnTriggerEnter(Ball());
    EXPECT_EQ(sound.Played(), Names{"tube_draw"});
    engine.RunSeconds(0.45);
    EXPECT_EQ(sound.Played(), Names{});
    engine.RunSeconds(0.1);
    EXPECT_EQ(sound.Played(), Names{"number_reveal"});
    engine.RunSeconds(0.6);
    EXPECT_EQ(sound.Played(), Names{"card_mark"});
}

TEST_F(BoardSounds, a_mark_a_line_and_a_full_card_each_sound_and_a_restored_card_is_silent) {
    OpenOrderedCard();
    // The marks a restart replays make no sound.
    for (int row = 0; row < 3; ++row) {
        grid().CheckNumber(OrderedValue(0, row), false);
    }
    EXPECT_EQ(sound.Played(), Names{});
    grid().CheckNumber(OrderedValue(0, 3), true);
    EXPECT_EQ(sound.Played(), Names{"card_mark"});
    engine.RunSeconds(0.5);
    grid().CheckNumber(OrderedValue(0, 4), true);
    const Names line = sound.Played();
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line[0], "card_mark");
    EXPECT_EQ(line[1], "line");
    EXPECT_EQ(Count(line, "full_card"), 0);

    engine.RunSeconds(3);
    OpenOrderedCard();
    for (int i = 0; i < bingo::Grid::kCells - 1; ++i) {
        if (i != bingo::Grid::kCentre) {
            grid().CheckNumber(OrderedValue(i / 5, i % 5), false);
        }
    }
    sound.Played();
    grid().CheckNumber(OrderedValue(4, 4), true);
    const Names full = sound.Played();
    ASSERT_GE(full.size(), 2u);
    EXPECT_EQ(full[0], "card_mark");
    EXPECT_EQ(full[1], "full_card");
    EXPECT_EQ(Count(full, "line"), 0);
}

} // namespace
} // namespace game::sound
