/*
 * Drops balls and follows them until they are caught or retired. Some tests send real pointer
 * input through the camera, which covers aiming and the walls; others call ThrowBall directly to
 * look at the stock, the cooldown and the ball material. That material is shared by all balls, so
 * each throw may change it for those already falling. A retired ball gets a new name, which is how
 * the tests tell live balls from dead ones.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "game/board/ball.h"
#include "game/board/game.h"
#include "game/data/game_data.h"

namespace game::board {
namespace {

// Takes the popup's place and only counts how often it is asked to open. Being a behaviour, it can
// live on a screen object, which is how the game gets a pointer to it.
class CountingPopup final : public engine::Behaviour, public OutOfBallsPopupOpener {
public:
    void OutOfBallsPopupOpen() override { ++opened; }
    int opened = 0;
};

// Adds nothing of its own; it makes the pinball counter attachable to an object so that a test can
// set the number of pinballs.
class Pinballs final : public engine::Behaviour, public PinballCounter {};

class Launcher : public testing::BoardFixture {
protected:
    Launcher() {
        // Comes first, because the hooks are created on the loaded screen and wired into its game
        // part. A test that starts the board again gets a game without these hooks.
        StartBoard();
        engine::DisplayObject& hooks = screen().CreateObject("TestHooks");
        popup = &hooks.AddComponent<CountingPopup>();
        powerUps = &hooks.AddComponent<Pinballs>();
        game().outOfBallsPopup = popup;
        game().powerUps = powerUps;
        main->ballsNumberText = &screen().CreateObject("BallsNumber").AddComponent<engine::ui::Label>();
        // Main and the game must share one label: Main is used to change the stock, and the game
        // colours the text when it runs out.
        game().ballsNumberText = main->ballsNumberText;
    }
    Game& game() { return *parts.game; }
    engine::physics::PhysicsMaterial& material() { return *game().ballMaterial; }

    /// Taps the board where a ball falls at that world x.
    void TapAt(float worldX) {
        // Press and release are queued together and handled by the single frame below. Only x
        // matters for the drop; the ball starts at the spawn height whatever y was tapped.
        engine.input().QueuePointer(camera->WorldToScreenPoint({worldX, 0, 0}), true);
        engine.input().QueuePointer(camera->WorldToScreenPoint({worldX, 0, 0}), false);
        engine.RunFrames(1);
    }
    // Finds live balls only, since retiring renames a ball.
    std::vector<engine::DisplayObject*> Balls() { return screen().FindAll(kLiveBallName); }
    const std::string& SpriteOf(engine::DisplayObject* ball) {
        return ball->GetComponent<engine::ui::Sprite>()->sprite;
    }

    CountingPopup* popup = nullptr;
    Pinballs* powerUps = nullptr;
};

TEST_F(Launcher, a_tap_drops_one_ball_at_the_tap_x_from_the_spawn_height_and_spends_one) {
    const int before = playerData.BallsNumber();
    TapAt(0.8f);
    ASSERT_EQ(Balls().size(), 1u);
    engine::DisplayObject* ball = Balls().front();
    EXPECT_NEAR(ball->position().x, 0.8f, 1e-3);
    EXPECT_NEAR(ball->position().y, parts.spawnPosition->position().y, 0.05);
    EXPECT_NEAR(ball->lossyScale().x, screenManager->BallScale().x, 1e-6);
    EXPECT_EQ(SpriteOf(ball), shopContent.shopItems[0].itemSprite);
    EXPECT_EQ(playerData.BallsNumber(), before - 1);
    TapAt(-0.5f);
    TapAt(-0.5f);
    EXPECT_EQ(Balls().size(), 3u);
}

// The pointer only moves, without a press. The limit is the content's half width times the board
// root's scale, because the width is given in board units while the marker's position is in world
// units.
TEST_F(Launcher, the_drop_marker_follows_the_pointer_across_the_board_and_stays_within_the_walls) {
    engine::DisplayObject* marker = game().dropMarker.get();
    ASSERT_NE(marker, nullptr);
    const float height = marker->position().y;
    engine.input().QueueMove(camera->WorldToScreenPoint({0.6f, 0, 0}));
    engine.RunFrames(1);
    EXPECT_NEAR(marker->position().x, 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(marker->position().y, height);
    engine.input().QueueMove(camera->WorldToScreenPoint({40.0f, 0, 0}));
    engine.RunFrames(1);
    EXPECT_NEAR(marker->position().x, content.dropHalfWidth * boardRoot->lossyScale().x, 1e-3);
    EXPECT_FLOAT_EQ(parts.spawnPosition->position().x, 0) << "the avalanche's spawn point stays in the middle";
}

TEST_F(Launcher, taps_beyond_the_walls_drop_inside_them) {
    TapAt(40.0f);
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_NEAR(Balls().front()->position().x, content.dropHalfWidth * boardRoot->lossyScale().x, 1e-3);
}

TEST_F(Launcher, a_tap_on_a_control_drops_nothing) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(screen(), "Canvas");
    engine::ui::CreateButton(canvas.object(), "ShopPopupOpen", "hud/button", {400, 400}, {0, 0});
    engine.RunFrames(1);
    engine.input().QueuePointer({621, 1344}, true);
    engine.input().QueuePointer({621, 1344}, false);
    engine.RunFrames(1);
    EXPECT_TRUE(Balls().empty());
    // A tap beside the button still drops a ball, so it was the control that held back the first
    // one.
    TapAt(-2.0f);
    EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(Launcher, out_of_balls_tap_opens_the_popup_and_drops_nothing) {
    // Only the flag is set and the stock is left alone: the flag by itself turns the throw away.
    playerData.SetOutOfBalls(true);
    const int before = playerData.BallsNumber();
    game().ThrowBall();
    EXPECT_EQ(popup->opened, 1);
    EXPECT_EQ(playerData.BallsNumber(), before);
    engine.RunFrames(1);
    EXPECT_TRUE(Balls().empty());
}

// The hold is checked ahead of the stock, so a held screen neither drops a ball nor opens the
// popup, with balls left or without.
TEST_F(Launcher, held_screen_ignores_taps_whatever_the_stock) {
    main->gameInnactive = true;
    game().ThrowBall();
    playerData.SetOutOfBalls(true);
    game().ThrowBall();
    engine.RunFrames(1);
    EXPECT_TRUE(Balls().empty());
    EXPECT_EQ(popup->opened, 0);
}

TEST_F(Launcher, the_last_ball_still_drops_then_the_cooldown_starts_in_magenta) {
    // The call adds its argument to the stock, so 1 minus the present number leaves exactly one
    // ball: from 50 it would add -49.
    main->UpdateIndicators(Data::GameData::RewardType::Balls, static_cast<float>(1 - playerData.BallsNumber()));
    analytics.Clear();
    const engine::Ticks now = engine.clock().Now();
    game().ThrowBall();
    engine.RunFrames(1);
    EXPECT_EQ(Balls().size(), 1u);
    EXPECT_EQ(playerData.BallsNumber(), 0);
    EXPECT_TRUE(playerData.OutOfBalls());
    // The cooldown has already run for the frame above, so that frame's time is added back before
    // comparing with the full length.
    EXPECT_FLOAT_EQ(playerData.OutOfBallsTimer() + engine.time().deltaTime, gameData.BallsCoolDown());
    EXPECT_EQ(playerData.OutOfBallsAt(), now);
    const std::vector<std::string> names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Out_of_balls"), 1);
    EXPECT_EQ(game().ballsNumberText->color, Game::kOutOfBallsColor);
}

// Draining the stock this way does not start the cooldown by itself, which leaves zero balls with
// the flag still off. The throw has to notice that, start the cooldown, open the popup and keep
// the stock at 0.
TEST_F(Launcher, an_empty_stock_without_cooldown_starts_it_instead_of_going_negative) {
    main->UpdateIndicators(Data::GameData::RewardType::Balls, static_cast<float>(-playerData.BallsNumber()));
    ASSERT_FALSE(playerData.OutOfBalls());
    game().ThrowBall();
    EXPECT_EQ(playerData.BallsNumber(), 0);
    EXPECT_TRUE(playerData.OutOfBalls());
    EXPECT_EQ(popup->opened, 1);
}

// Throws one to nine leave the material at 0.9. The tenth uses up the counter and lowers it to
// 0.4, although the pinballs themselves are still on the board.
TEST_F(Launcher, ten_pinballs_are_red_frictionless_and_bouncy_then_the_bounce_settles) {
    powerUps->pinballs = 10;
    for (int throwNumber = 1; throwNumber <= 10; ++throwNumber) {
        game().ThrowBall();
        EXPECT_FLOAT_EQ(material().friction(), 0.0f);
        EXPECT_FLOAT_EQ(material().bounciness(), throwNumber < 10 ? 0.9f : 0.4f) << "throw " << throwNumber;
    }
    EXPECT_EQ(powerUps->pinballs, 0);
    engine.RunFrames(1);
    for (engine::DisplayObject* ball : Balls()) {
        EXPECT_EQ(SpriteOf(ball), content.ball.pinballSprite);
    }
    game().ThrowBall();
    engine.RunFrames(1);
    // Takes the last entry as the newest ball, the eleventh, which has the normal skin again.
    EXPECT_EQ(SpriteOf(screen().FindAll(kLiveBallName).back()), shopContent.shopItems[0].itemSprite);
}

// Friction follows the skin in use at the moment of the throw: 0.4 for a rolling one, back to 0
// for the next plain one. The first ball keeps its own picture although the skin changed before a
// frame ran.
TEST_F(Launcher, rolling_skins_get_friction_at_each_throw) {
    ASSERT_TRUE(shopContent.shopItems[2].rotate);
    playerData.SetShopItemUsed(2);
    game().ThrowBall();
    EXPECT_FLOAT_EQ(material().friction(), 0.4f);
    playerData.SetShopItemUsed(0);
    game().ThrowBall();
    EXPECT_FLOAT_EQ(material().friction(), 0.0f);
    engine.RunFrames(1);
    EXPECT_EQ(SpriteOf(Balls()[0]), shopContent.shopItems[2].itemSprite);
}

TEST_F(Launcher, x2_is_cleared_when_the_board_starts) {
    gameData.ChangeX2(true);
    StartBoard();
    EXPECT_FALSE(gameData.X2());
}

// The landing is reported by hand, so the times count from that moment: still there at 1.0 s,
// shrinking and fading at 1.25 s, gone by 1.55 s. A handle is used because the ball is destroyed
// on the way.
TEST_F(Launcher, a_ball_that_lands_on_the_floor_retires_fades_and_goes) {
    TapAt(0.0f);
    engine::ObjectHandle ball = Balls().front()->handle();
    engine::DisplayObject* floor = screen().Find("Floor");
    ball->GetComponent<Ball>()->OnCollisionEnter(*floor);
    EXPECT_EQ(ball->name(), kDeadBallName);
    EXPECT_FLOAT_EQ(material().bounciness(), 0.5f);
    engine.RunSeconds(1.0);
    EXPECT_TRUE(ball.alive());
    engine.RunSeconds(0.25);
    EXPECT_LT(ball->localScale().x, screenManager->BallScale().x);
    EXPECT_LT(ball->GetComponent<engine::ui::Sprite>()->color.a, 1.0f);
    engine.RunSeconds(0.3);
    EXPECT_FALSE(ball.alive());
}

TEST_F(Launcher, a_ball_that_stands_still_for_half_a_second_retires) {
    TapAt(0.0f);
    engine::DisplayObject* ball = Balls().front();
    auto* body = ball->GetComponent<engine::physics::Rigidbody>();
    body->SetGravityScale(0);
    // Sideways speed does not count as moving. With gravity off the height stays the same, so the
    // ball retires even though it drifts.
    body->SetVelocity({0.3f, 0});
    engine.RunSeconds(0.6);
    EXPECT_EQ(ball->name(), kDeadBallName);
}

// Two rests of 0.4 s add up to more than half a second, but the short rise between them restarts
// the count, so the ball is still live. Another 0.2 s makes the second rest 0.6 s and retires it.
TEST_F(Launcher, vertical_motion_restarts_the_standstill_watch) {
    TapAt(0.0f);
    engine::DisplayObject* ball = Balls().front();
    auto* body = ball->GetComponent<engine::physics::Rigidbody>();
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    engine.RunSeconds(0.4);
    body->SetVelocity({0, 0.5f});
    engine.RunFrames(2);
    body->SetVelocity({0, 0});
    engine.RunSeconds(0.4);
    EXPECT_EQ(ball->name(), kLiveBallName);
    engine.RunSeconds(0.2);
    EXPECT_EQ(ball->name(), kDeadBallName);
}

TEST_F(Launcher, dropped_balls_fall_through_the_board_and_end_in_buckets_or_retire) {
    const int balls = playerData.BallsNumber();
    for (float x : {-2.0f, -1.1f, -0.3f, 0.0f, 0.45f, 1.3f, 2.2f}) {
        TapAt(x);
    }
    engine.RunSeconds(12.0);
    EXPECT_TRUE(Balls().empty());
    EXPECT_TRUE(screen().FindAll(kDeadBallName).empty());
    // Seven balls were spent, but a bucket may pay some back, so only the lower bound is certain.
    EXPECT_GE(playerData.BallsNumber(), balls - 7);
}

class LauncherOnTheFullBoard : public Launcher {
protected:
    // The base constructor has already started the small board, so the new content counts only
    // once the test calls StartBoard again.
    LauncherOnTheFullBoard() { content = testing::ShippedBoard(); }
};

TEST_F(LauncherOnTheFullBoard, balls_dropped_across_the_board_all_end_in_a_bucket_or_retired) {
    StartBoard();
    for (int drop = 0; drop < 24; ++drop) {
        // Sweeps from -2.4 to 2.2 in steps of 0.2, five frames apart, so many balls are under way
        // together. The 15 s run from the last drop.
        TapAt(-2.4f + 0.2f * static_cast<float>(drop));
        engine.RunFrames(5);
    }
    engine.RunSeconds(15.0);
    EXPECT_TRUE(Balls().empty());
    EXPECT_TRUE(screen().FindAll(kDeadBallName).empty());
}

} // namespace
} // namespace game::board
