/*
 * Checks what each power-up does to the board, the player's data and the cycle once its offer
 * stands. The tests get the effect by name from EffectOf and call it directly, without popup or
 * video, then advance simulated time to see it work and end. Instant effects put the cycle back to
 * button at once, while timed ones keep it at between for the running time. Values to compare with
 * are read before the effect runs, since balances, cones and draws change during the call or soon
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "game/board/cone_trigger.h"
#include "game/board/cones.h"
#include "game/fitting/screen_manager.h"
#include "powerups_fixture.h"

namespace game::powerups::testing {
namespace {

using RewardType = Data::GameData::RewardType;

// The constructor uses up the tutorial power-ups before a test opens the board, so WaitForOffer
// ends at an ordinary offer.
class PowerUpEffects : public PowerUpsFixture {
protected:
    PowerUpEffects() {
        TakeEveryTutorialPowerUp(); // ordinary offers only
    }

    /// Runs the effect a power-up of that name chooses while its offer stands, as a watched video would.
    void Take(const std::string& name) {
        // The order matters: the effect acts on an open board and moves the cycle on from a
        // standing offer. Tests that need values from just before the effect do these steps
        // themselves.
        Open();
        WaitForOffer();
        powerUps().EffectOf(name)();
    }

    board::Game& launcher() { return *built.game; }
    board::Cones& cones() { return *built.cones; }
    // The search by name also finds objects that are hidden or waiting to be destroyed, and these
    // are left out. A bombed cone therefore stops counting as soon as it hides.
    std::vector<engine::DisplayObject*> Live(const char* name) {
        std::vector<engine::DisplayObject*> live;
        for (engine::DisplayObject* object : screen().FindAll(name)) {
            if (object->activeInHierarchy() && !object->destroyPending()) {
                live.push_back(object);
            }
        }
        return live;
    }
    std::set<engine::DisplayObject*> Balls() {
        const auto all = screen().FindAll("Ball(Clone)");
        return {all.begin(), all.end()};
    }
    /// Throws one ball and returns it.
    engine::DisplayObject* Throw() {
        // The new ball is the one missing from the set taken before the throw. If no ball was
        // thrown the result is null, so callers check it before use.
        const std::set<engine::DisplayObject*> before = Balls();
        launcher().ThrowBall();
        for (engine::DisplayObject* ball : Balls()) {
            if (before.count(ball) == 0) {
                return ball;
            }
        }
        return nullptr;
    }
    // Includes the free centre, so a board without any draw already gives 1.
    int32_t MarkedCells() {
        const auto& cells = built.grid->gridNumbers;
        return static_cast<int32_t>(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.marked; }));
    }
};

TEST_F(PowerUpEffects, avalanche_drops_fifteen_free_balls_around_the_drop_marker) {
    Open();
    WaitForOffer();
    // Taken after the wait and right before the effect, so that the comparison below covers only
    // the fifteen dropped balls.
    const int32_t stock = playerData.BallsNumber();
    powerUps().EffectOf("Avalanche")();
    const auto balls = screen().FindAll("Ball(Clone)");
    ASSERT_EQ(balls.size(), 15u);
    const engine::Vec3 marker = built.spawnPosition->position();
    for (const engine::DisplayObject* ball : balls) {
        const engine::Vec3 at = ball->position();
        // The distance is measured in the plane of the board; the small margin absorbs float
        // rounding for a ball right on the edge.
        EXPECT_LE(std::hypot(at.x - marker.x, at.y - marker.y), PowerUps::kAvalancheRadius + 1e-4f);
        EXPECT_FLOAT_EQ(ball->localScale().x, built.screenManager->BallScale().x) << "as big as a thrown ball";
    }
    EXPECT_EQ(playerData.BallsNumber(), stock);
    EXPECT_FLOAT_EQ(launcher().ballMaterial->friction(), 0) << "the shared material slides";
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button) << "instant: the button hides";
}

TEST_F(PowerUpEffects, slow_down_halves_the_tube_speed_for_the_running_time_with_the_button_greyed) {
    Take("Slow Down");
    EXPECT_FLOAT_EQ(gameData.BingoTubeSpeed(), 1);
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::between);
    EXPECT_FLOAT_EQ(powerUps().timer, static_cast<float>(gameData.PowerUpRunningDuration()));
    EXPECT_FALSE(powerUps().powerUpButton->IsInteractable());
    EXPECT_NE(powerUps().powerUpButtonImage->color.r, 1) << "greyed";
    // The two runs enclose the end of the effect: at 59 s the speed is still halved, at 60.1 s it
    // is back to 2.
    engine.RunSeconds(59);
    EXPECT_FLOAT_EQ(gameData.BingoTubeSpeed(), 1);
    engine.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(gameData.BingoTubeSpeed(), 2);
}

TEST_F(PowerUpEffects, pinballs_make_the_next_ten_throws_red_and_the_eleventh_normal) {
    Take("Pinballs");
    EXPECT_EQ(powerUps().pinballs, 10);
    const std::string red = boardContent.ball.pinballSprite;
    for (int throwNumber = 1; throwNumber <= 10; ++throwNumber) {
        engine::DisplayObject* ball = Throw();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->GetComponent<engine::ui::Sprite>()->sprite, red) << "throw " << throwNumber;
        // The material is shared and changes back on the throw that uses up the last pinball.
        // Throws 1 to 9 leave 0.9, the tenth leaves 0.4 although that ball is still red.
        EXPECT_FLOAT_EQ(launcher().ballMaterial->bounciness(), throwNumber < 10 ? 0.9f : 0.4f);
    }
    engine::DisplayObject* eleventh = Throw();
    ASSERT_NE(eleventh, nullptr);
    EXPECT_NE(eleventh->GetComponent<engine::ui::Sprite>()->sprite, red);
    EXPECT_EQ(powerUps().pinballs, 0);
}

TEST_F(PowerUpEffects, bomb_pays_every_currency_cone_once_and_leaves_the_blocks) {
    Open();
    cones().SwipeConesForHard(1); // the shipped board grows hard-currency cones only from a bucket
    WaitForOffer();
    const auto soft = Live("SoftCurrencyCone(Clone)");
    const auto hard = Live("HardCurrencyCone(Clone)");
    const auto blocks = Live("BlockCone(Clone)");
    ASSERT_FALSE(soft.empty());
    ASSERT_EQ(hard.size(), 1u);
    ASSERT_FALSE(blocks.empty());
    const double softBefore = playerData.SoftCurrencyNumber();
    const float hardBefore = playerData.HardCurrencyNumber();

    powerUps().EffectOf("Bomb")();
    // Each soft cone pays 5, so 4 live cones would add 20. The single hard cone pays 0.1.
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), softBefore + 5.0 * static_cast<double>(soft.size()));
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), hardBefore + 0.1f);
    EXPECT_TRUE(Live("SoftCurrencyCone(Clone)").empty()) << "bombed cones hide";
    // Compares the objects themselves and not just their number, so a block that was replaced
    // would fail too.
    EXPECT_EQ(Live("BlockCone(Clone)"), blocks);

    // The flash: a light without an amount at the bomb's place, growing to twelve times its size.
    const engine::Vec3 place = powerUps().bombPosition->position();
    engine::DisplayObject* flash = nullptr;
    for (engine::DisplayObject* popup : screen().FindAll("RewardPopup(Clone)")) {
        // The paid cones have reward popups of the same name, so the flash is recognised by its
        // place.
        if (std::abs(popup->position().x - place.x) < 1e-3f && std::abs(popup->position().y - place.y) < 1e-3f) {
            flash = popup;
        }
    }
    ASSERT_NE(flash, nullptr);
    engine.RunSeconds(0.3);
    EXPECT_NEAR(flash->FindChild("SmallLight")->localScale().x, 12, 0.01);
    EXPECT_FALSE(flash->FindChild("RewardValue")->FindChild("RewardValueText")->activeSelf());

    // The new cones must appear without a second payment, which is why the balance is compared
    // with the same sum again.
    engine.RunSeconds(1);
    EXPECT_FALSE(Live("SoftCurrencyCone(Clone)").empty()) << "replaced after a second";
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), softBefore + 5.0 * static_cast<double>(soft.size()))
        << "paid once";
}

TEST_F(PowerUpEffects, x2_doubles_what_a_cone_pays_for_the_running_time) {
    Take("X2");
    EXPECT_TRUE(gameData.X2());
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::between);
    // Hits the first live cone with a ball and returns what it paid. Taking the difference makes
    // the two calls independent of the balance; at least one soft cone has to be live.
    const auto hit = [this] {
        engine::DisplayObject* cone = Live("SoftCurrencyCone(Clone)").front();
        const double before = playerData.SoftCurrencyNumber();
        cone->GetComponent<board::ConeTrigger>()->OnTriggerEnter(screen().CreateObject("Ball(Clone)"));
        return playerData.SoftCurrencyNumber() - before;
    };
    EXPECT_DOUBLE_EQ(hit(), 10);
    engine.RunSeconds(60.1);
    EXPECT_FALSE(gameData.X2());
    EXPECT_DOUBLE_EQ(hit(), 5);
}

TEST_F(PowerUpEffects, remove_blocks_clears_the_blocks_and_puts_as_many_on_other_slots) {
    Open();
    WaitForOffer();
    const auto blocks = Live("BlockCone(Clone)");
    ASSERT_FALSE(blocks.empty());
    // The pointers collected above serve only as identities from here on. They are compared but
    // not followed, as their objects may be destroyed.
    powerUps().EffectOf("Remove Blocks")();
    engine.RunFrames(1);
    for (engine::DisplayObject* block : Live("BlockCone(Clone)")) {
        EXPECT_EQ(std::count(blocks.begin(), blocks.end(), block), 0) << "the old blocks are gone";
    }
    // The model is filled up to its quota right away, while the visible blocks follow only after
    // the growing time run below.
    EXPECT_EQ(cones().CountInModel(board::ConeType::Block), cones().Quota(board::ConeType::Block));
    engine.RunFrames(cones().interval + 40);
    EXPECT_EQ(Live("BlockCone(Clone)").size(), blocks.size()) << "grown on their new slots";
}

TEST_F(PowerUpEffects, bingo_number_marks_one_more_cell_and_takes_its_number_out_of_the_draw_list) {
    Take("Bingo Number");
    const int32_t marked = MarkedCells();
    // One number taken from the 75 of the game leaves 74, so a later draw cannot bring it again.
    EXPECT_EQ(playerData.DrawNumbers()->size(), 74u);
    EXPECT_EQ(marked, 2) << "the free centre and the number given";
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button);
}

TEST_F(PowerUpEffects, draw_number_draws_two_numbers_one_and_a_half_seconds_apart) {
    Take("Draw Number");
    const int32_t index = playerData.DrawIndex();
    const int32_t offerCounter = built.bingoTrigger->oneMoreBallCounter();
    // A draw takes about a second to count. The first is in at 1.05 s; the second starts at 1.5 s,
    // so it is still missing at 2.05 s and in at 2.55 s.
    engine.RunSeconds(1.05);
    EXPECT_EQ(playerData.DrawIndex(), index + 1);
    engine.RunSeconds(1.0);
    EXPECT_EQ(playerData.DrawIndex(), index + 1);
    engine.RunSeconds(0.5);
    EXPECT_EQ(playerData.DrawIndex(), index + 2);
    EXPECT_EQ(built.bingoTrigger->oneMoreBallCounter(), offerCounter) << "only balls count towards the offer";
}

TEST_F(PowerUpEffects, a_name_outside_the_table_draws_two_numbers) {
    // An unknown name is no error for EffectOf: it falls back to the effect of Draw Number. The
    // 2.6 s cover both draws.
    Take("Mystery");
    const int32_t index = playerData.DrawIndex();
    engine.RunSeconds(2.6);
    EXPECT_EQ(playerData.DrawIndex(), index + 2);
}

} // namespace
} // namespace game::powerups::testing
