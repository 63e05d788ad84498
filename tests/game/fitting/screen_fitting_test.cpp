/*
 * Checks the figures that the board's and the island's fitting give for chosen screen shapes. The
 * board cases build a small canvas, safe area and bottom bar by hand, connect them to the fitting
 * component and run one frame, after which the fitted values are read. The island case does the
 * same with a single camera. Each further case loads the screen anew before it builds its objects.
 */
#include "engine/ui/canvas.h"
#include "game/app/app_fixture.h"
#include "game/fitting/screen_manager.h"

namespace game {
namespace {

class ScreenFittingTest : public testing::AppFixture {
protected:
    /// A board fitted to a screen of that size: the root, the bottom bar and its layout, the safe-area panel.
    ScreenManager& FitBoard(engine::Vec2 screenSize, float bottomInset = 0) {
        // Size and insets are both set on every call, before the fitting's first frame, so an
        // inset from an earlier call does not linger.
        engine.SetScreenSize(screenSize);
        engine.SetSafeAreaInsets({0, 0, 0, bottomInset});
        engine::DisplayObject& canvas = screen().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& safeArea = screen().CreateObject("SafeArea", &canvas).AddComponent<engine::ui::RectTransform>();
        engine::DisplayObject& bar = screen().CreateObject("BottomUI", &safeArea.object());
        auto& barRect = bar.AddComponent<engine::ui::RectTransform>();
        barRect.sizeDelta = {1242, 240};
        auto& fitting = screen().CreateObject("Board").AddComponent<ScreenManager>();
        fitting.safeArea = &safeArea;
        fitting.canvasRect = canvas.handle();
        fitting.bottomUIRect = &barRect;
        fitting.bottomUIHorizontalGroup = &bar.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // The fitting's references must all be set before this frame, in which it does its work.
        engine.RunFrames(1);
        return fitting;
    }
};

TEST_F(ScreenFittingTest, the_board_follows_the_screen_shape_up_to_the_widest_handled_one) {
    struct Case {
        engine::Vec2 screen;
        float t;
    };
    // The reference shape, the widest handled one, one wider still, and a narrower one.
    const float narrowRatio = (1000.0f / 2688.0f) / (1242.0f / 2688.0f);
    // Shapes are width over height relative to the reference: 2688 / 2208 gives about 1.217 here.
    // For 1000 x 2688 the ratio is about 0.805, so t is about -0.896: the fitting goes on below
    // the reference shape, while 1536 x 2048 (1.623) stops at t = 1.
    const float maxRatio = (1242.0f / 2208.0f) / (1242.0f / 2688.0f);
    const Case cases[] = {
        {{1242, 2688}, 0}, {{1242, 2208}, 1}, {{1536, 2048}, 1}, {{1000, 2688}, (narrowRatio - 1) / (maxRatio - 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.LoadScreen("Test");
        ScreenManager& fitting = FitBoard(c.screen);
        EXPECT_NE(fitting.ratioAdjustmentMax, 1);
        // At t = 1 the bar is 1512 wide with spacing -289; at t = -0.896 it shrinks to about 1000.
        const float scale = c.t == 1 ? maxRatio : 1 + c.t * (maxRatio - 1);
        EXPECT_NEAR(fitting.object().localScale().x, scale, 1e-5);
        EXPECT_NEAR(fitting.object().position().y, 0.5f * c.t, 1e-5);
        EXPECT_NEAR(fitting.maxXBingoTube, 2 * scale, 1e-5);
        EXPECT_NEAR(fitting.bottomUIRect->size().x, 1242 + 270 * c.t, 1e-3);
        EXPECT_NEAR(fitting.bottomUIHorizontalGroup->spacing, -228 - 61 * c.t, 1e-3);
        EXPECT_NEAR(fitting.BallScale().x, 0.255f + 0.055f * c.t, 1e-5);
        EXPECT_NEAR(fitting.ConesScale().x, 0.109f + 0.026f * c.t, 1e-5);
    }
}

TEST_F(ScreenFittingTest, the_safe_area_panel_loses_the_bottom_inset) {
    ScreenManager& fitting = FitBoard({1242, 2688}, 134.4f);
    EXPECT_FLOAT_EQ(fitting.safeAreaHeight, 134.4f);
    EXPECT_NEAR(fitting.safeArea->size().y, 2688 - 134.4f, 1e-3);
    engine.LoadScreen("Test");
    EXPECT_NEAR(FitBoard({1242, 2688}).safeArea->size().y, 2688, 1e-3);
}

TEST_F(ScreenFittingTest, the_island_camera_zooms_out_on_taller_screens) {
    struct Case {
        engine::Vec2 screen;
        float cameraSize;
    };
    // The expected sizes are written out because they follow no single straight line: from height
    // over width 1.78 to 2 the size grows by 45.63, from 2 to 2.17 by only 8.24.
    const Case cases[] = {{{900, 1600}, 50.0f}, {{900, 1950}, 103.87f}, {{900, 1800}, 95.63f}};
    for (const auto& c : cases) {
        engine.LoadScreen("Test");
        engine.SetScreenSize(c.screen);
        auto& camera = screen().CreateObject("Camera").AddComponent<engine::ui::Camera>();
        camera.orthographicSize = 50;
        auto& fitting = screen().CreateObject("Island").AddComponent<ScreenManagerIsland>();
        fitting.cam = &camera;
        engine.RunFrames(1);
        EXPECT_NEAR(camera.orthographicSize, c.cameraSize, 0.01f) << c.screen.y / c.screen.x;
    }
}

} // namespace
} // namespace game
