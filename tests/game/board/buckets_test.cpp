/*
 * Plays catches on the board's buckets by calling their trigger reactions directly with fake
 * balls, without waiting for physics. Each test hands over its own reward table before the screen
 * loads, then runs the fake clock past the opening swap, because a bucket that is changing its
 * prize takes balls without paying. Results are read from the player's counters, the popups on the
 * screen and the pending destruction of the ball. The buckets share one reward table, so a one-row
 * table makes every draw certain.
 */
#include <gtest/gtest.h>

#include <map>

#include "board_fixture.h"
#include "engine/ui/graphic.h"
#include "game/board/bucket.h"
#include "game/board/bucket_trigger.h"
#include "game/board/buckets.h"
#include "game/board/game.h"
#include "game/data/reward_kinds.h"

namespace game::board {
namespace {

using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

rewards::Reward Row(RewardType type, float amount, int bucketWeight, bool displayAmount = true,
                    FruitType fruit = FruitType::None, const char* icon = "icons/coin") {
    // Filled by position, in another order than the parameters: fruit and icon come before the
    // amount. A change to the field order of the reward has to be followed here.
    return {type, fruit, icon, amount, displayAmount, bucketWeight, 1};
}

class Buckets : public testing::BoardFixture {
protected:
    // The table has to be in the content before the screen loads. That is why this fixture, unlike
    // the cone tests, does not start the board in its constructor.
    void StartWith(std::vector<rewards::Reward> table) {
        content.rewards = std::move(table);
        StartBoard();
    }
    // The qualifier picks the game's class; a bare Buckets in here names this fixture.
    board::Buckets& buckets() { return *parts.buckets; }
    Bucket& bucket(int id) { return *buckets().buckets[static_cast<size_t>(id)]; }
    BucketTrigger& trigger(int id) { return *bucket(id).bucketCollider.get(); }
    engine::DisplayObject* icon(int id) { return bucket(id).iconObject.get(); }
};

// Weights are relative shares: 1, 3 and 0 out of 4 give about 1000, 3000 and exactly 0 of 4000
// draws. The margin of 120 is over four standard deviations (about 27).
TEST_F(Buckets, draw_follows_the_bucket_weights) {
    StartWith({Row(RewardType::SoftCurrency, 10, 1), Row(RewardType::Balls, 2, 3), Row(RewardType::Keys, 1, 0)});
    std::map<RewardType, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        ++drawn[buckets().RandomReward()->rewardType];
    }
    EXPECT_NEAR(drawn[RewardType::SoftCurrency], 1000, 120);
    EXPECT_NEAR(drawn[RewardType::Balls], 3000, 120);
    EXPECT_EQ(drawn[RewardType::Keys], 0);
}

// With a weight total of 0 there is nothing to draw from, so the first row is the fallback. The
// comparison is by address: a bucket points into the game's reward list.
TEST_F(Buckets, every_weight_zero_shows_the_first_reward_everywhere) {
    StartWith({Row(RewardType::Keys, 1, 0), Row(RewardType::Balls, 2, 0)});
    for (Bucket* each : buckets().buckets) {
        EXPECT_EQ(each->bucketReward, &parts.game->Rewards.front());
    }
}

// By 0.55 s picture, shadow and text already belong to the new prize; the sizes are checked only
// at 1.05 s, when everything has grown back.
TEST_F(Buckets, start_shows_each_reward_after_the_swap) {
    StartWith({Row(RewardType::HardCurrency, 2.5f, 1, true, FruitType::None, "icons/gem")});
    engine.RunSeconds(0.55);
    EXPECT_EQ(icon(0)->GetComponent<engine::ui::Sprite>()->sprite, "icons/gem");
    EXPECT_EQ(bucket(0).iconShadowObject3->GetComponent<engine::ui::Sprite>()->sprite, "icons/gem");
    EXPECT_EQ(bucket(0).valueText->text, "2.5");
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(icon(0)->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bucket(1).valueText->object().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bucket(0).socketObject->localScale().x, 1.0f) << "the socket comes back with its prize";
    EXPECT_TRUE(bucket(0).valuePlaque->activeSelf());
}

TEST_F(Buckets, reward_without_display_amount_shows_no_value_and_no_plaque) {
    StartWith({Row(RewardType::Fruit, 1, 1, false, FruitType::Kiwi, "icons/fruit_kiwi")});
    engine.RunSeconds(0.3);
    EXPECT_LT(bucket(0).socketObject->localScale().x, 0.5f) << "the empty socket shrinks away with the old prize";
    engine.RunSeconds(0.8);
    EXPECT_EQ(bucket(0).valueText->text, "");
    EXPECT_FALSE(bucket(0).valuePlaque->activeSelf());
}

// The stock is read after the opening swap, so the difference of 2 comes from this catch alone.
// The popup's place is the icon's position plus 0.3 in y.
TEST_F(Buckets, a_catch_pays_once_shows_the_popup_above_the_icon_and_removes_the_ball) {
    StartWith({Row(RewardType::Balls, 2, 1)});
    engine.RunSeconds(1.1);
    const int balls = playerData.BallsNumber();
    engine::DisplayObject& ball = FakeBall();
    trigger(0).OnTriggerEnter(ball);
    EXPECT_EQ(playerData.BallsNumber(), balls + 2);
    EXPECT_TRUE(ball.destroyPending());
    engine::DisplayObject* popup = screen().Find("RewardPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    const engine::Vec3 expected = icon(0)->position() + engine::Vec3{0, 0.3f, 0};
    EXPECT_NEAR(popup->position().x, expected.x, 1e-5);
    EXPECT_NEAR(popup->position().y, expected.y, 1e-5);
    EXPECT_EQ(popup->FindChild("RewardValue")->FindChild("RewardValueText")->GetComponent<engine::ui::Label>()->text,
              "+2");
}

// Bucket 0 pays 25 and closes. At 1.6 s it still takes a ball for nothing, while bucket 1 pays and
// brings the total to 50. At 1.8 s bucket 0 pays again, giving 75, so it reopens between those two
// moments.
TEST_F(Buckets, a_changing_bucket_swallows_balls_without_pay_for_about_1_7_s) {
    StartWith({Row(RewardType::SoftCurrency, 25, 1)});
    engine.RunSeconds(1.1);
    trigger(0).OnTriggerEnter(FakeBall());
    engine.RunSeconds(1.6);
    engine::DisplayObject& swallowed = FakeBall();
    trigger(0).OnTriggerEnter(swallowed);
    EXPECT_TRUE(swallowed.destroyPending());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 25);
    // The other bucket is open all the while.
    trigger(1).OnTriggerEnter(FakeBall());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 50);
    engine.RunSeconds(0.2);
    trigger(0).OnTriggerEnter(FakeBall());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 75);
}

TEST_F(Buckets, a_ball_caught_by_one_bucket_pays_nowhere_else_before_it_is_gone) {
    StartWith({Row(RewardType::SoftCurrency, 25, 1)});
    engine.RunSeconds(1.1);
    engine::DisplayObject& ball = FakeBall();
    trigger(0).OnTriggerEnter(ball);
    // A later physics step of the same frame can still report the ball, which goes only at the end of the frame.
    trigger(1).OnTriggerEnter(ball);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 25);
    // The refused ball must not mark the second bucket as entered, or it would close for a prize
    // it never paid.
    EXPECT_FALSE(trigger(1).hasEntered);
    EXPECT_EQ(popups(), 1);
}

TEST_F(Buckets, lightning_runs_up_the_bucket_and_the_bucket_draws_again) {
    StartWith({Row(RewardType::Keys, 1, 1)});
    engine.RunSeconds(1.1);
    engine::DisplayObject* lightning = bucket(0).lightning.get();
    EXPECT_EQ(lightning->localScale().x, 0.0f);
    EXPECT_EQ(lightning->GetComponent<engine::ui::Sprite>()->color.a, 0.0f);
    trigger(0).OnTriggerEnter(FakeBall());
    engine.RunSeconds(0.35);
    EXPECT_NEAR(lightning->localScale().x, 0.96f, 1e-5);
    EXPECT_NEAR(lightning->localPosition().y, -2.2f, 1e-5);
    EXPECT_FLOAT_EQ(lightning->GetComponent<engine::ui::Sprite>()->color.a, 1.0f);
    engine.RunSeconds(0.4);
    EXPECT_EQ(lightning->localScale().x, 0.0f);
    EXPECT_NEAR(lightning->localPosition().y, -4.0f, 1e-5);
    // The change has begun: the icon shrinks to swap its picture.
    engine.RunSeconds(0.1);
    EXPECT_LT(icon(0)->localScale().x, 1.0f);
}

// The amount counts cones here: 2 turns both soft cones of the small board. The prize goes to the
// cones, so neither a popup nor a counter moves.
TEST_F(Buckets, soft_to_hard_reward_turns_cones_and_pays_no_counter) {
    StartWith({Row(RewardType::SoftToHard, 2, 1, false)});
    engine.RunSeconds(1.1);
    trigger(0).OnTriggerEnter(FakeBall());
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency), 0);
    EXPECT_EQ(cones().CountInModel(ConeType::HardCurrency), 2);
    EXPECT_EQ(popups(), 0);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 0);
}

// The object's name decides: this one differs from a paying ball only in being called DeadBall,
// and it is neither destroyed nor marks the bucket.
TEST_F(Buckets, dead_balls_and_other_objects_pass_through) {
    StartWith({Row(RewardType::Balls, 2, 1)});
    engine::DisplayObject& dead = FakeBall("DeadBall");
    trigger(0).OnTriggerEnter(dead);
    EXPECT_FALSE(dead.destroyPending());
    EXPECT_FALSE(trigger(0).hasEntered);
}

} // namespace
} // namespace game::board
