/*
 * Plays the debug panel, its wipe and its screenshot key on a running board, and checks that a
 * board opened without debugging has neither panel nor key. Both fixtures seed the returning
 * player before they open the board, so that state is in place when the board starts. The tests
 * press controls by name, let game time pass, and read the outcome from the player state, the
 * labels and the queued screenshot requests.
 */
#include "game/debug/debug_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/ui/click.h"
#include "engine/ui/screenshot_requests.h"
#include "game/app/screens.h"
#include "game/hud/main.h"
#include "game/text/number_format.h"
#include "support/parts_fixture.h"

namespace game::debug {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;

TEST(ScreenCaptureTool, numbers_its_files_with_at_least_three_digits) {
    EXPECT_EQ(ScreenCaptureTool::FileName(0), "TQ_Screenshot_000.png");
    EXPECT_EQ(ScreenCaptureTool::FileName(42), "TQ_Screenshot_042.png");
    EXPECT_EQ(ScreenCaptureTool::FileName(1000), "TQ_Screenshot_1000.png");
}

/// The board of a game started with --debug, for a returning player.
class DebugBoard : public game::testing::PartsFixture {
protected:
    DebugBoard() : PartsFixture(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0), "/pictures") {
        SeedReturningPlayer();
        // The wipe ends on the screen named "Init", so a minimal one is registered before the
        // board opens.
        engine.RegisterScreen("Init", [](engine::Screen& screen) { screen.CreateObject("StartUp"); });
        UseBoardScreen();
        Open();
        engine.RunSeconds(0.5);
    }
    // A failed assertion leaves only this helper, so the calling test still runs on to its own
    // checks.
    void Press(const std::string& control) { ASSERT_EQ(Click(screen(), control), ClickResult::Clicked) << control; }
};

TEST_F(DebugBoard, the_panel_adds_currency_and_balls_and_shows_them_at_once) {
    const double soft = playerData.SoftCurrencyNumber();
    const float hard = playerData.HardCurrencyNumber();
    const int32_t balls = playerData.BallsNumber();
    Press("DebugPopupOpen");
    engine.RunSeconds(0.6);
    Press("AddSoft");
    Press("AddHard");
    Press("AddBalls");
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), soft + 100000);
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), hard + 100);
    EXPECT_EQ(playerData.BallsNumber(), balls + 1000);
    // The test runs no frames after the presses, so the label must already follow the new count
    // here.
    EXPECT_EQ(built.main->ballsNumberText->text, text::FormatGrouped(balls + 1000.0));
}

TEST_F(DebugBoard, adding_balls_ends_the_cooldown) {
    // The cooldown starts at 60, far from over after the 0.6 seconds below, so the press has to
    // end it.
    playerData.SetOutOfBalls(true);
    playerData.SetOutOfBallsTimer(60);
    Press("DebugPopupOpen");
    engine.RunSeconds(0.6);
    Press("AddBalls");
    EXPECT_FALSE(playerData.OutOfBalls());
}

TEST_F(DebugBoard, the_wipe_clears_the_player_and_starts_the_game_again_two_seconds_later) {
    Press("DebugPopupOpen");
    engine.RunSeconds(0.6);
    Press("DebugReset");
    EXPECT_EQ(playerData.TutoStep(), 0);
    EXPECT_FALSE(playerData.Gdpr());
    // At 1.9 seconds the board is still up and at 2.1 it is gone, which brackets the two-second
    // delay.
    engine.RunSeconds(1.9);
    EXPECT_EQ(screen().name(), "Tumblo");
    engine.RunSeconds(0.2);
    EXPECT_EQ(screen().name(), "Init");
}

TEST_F(DebugBoard, three_presses_of_the_space_key_ask_for_three_numbered_screenshots) {
    for (int i = 0; i < 3; ++i) {
        engine.input().QueueKey(engine::Key::Space);
        // A frame after each queued key keeps the three presses apart.
        engine.RunFrames(1);
    }
    const auto asked = screen().System<engine::ui::ScreenshotRequests>().TakeAll();
    EXPECT_EQ(asked, (std::vector<std::string>{"/pictures/TQ_Screenshot_000.png", "/pictures/TQ_Screenshot_001.png",
                                               "/pictures/TQ_Screenshot_002.png"}));
}

/// Without --debug there is no panel and no screenshot key.
class PlainBoard : public game::testing::PartsFixture {
protected:
    PlainBoard() {
        SeedReturningPlayer();
        UseBoardScreen();
        Open();
    }
};

TEST_F(PlainBoard, has_no_debug_panel_nor_screenshot_key) {
    EXPECT_EQ(screen().Find("DebugPopupOpen"), nullptr);
    EXPECT_EQ(screen().Find("ScreenCaptureTool"), nullptr);
}

} // namespace
} // namespace game::debug
