/*
 * Checks the loading overlay: LoadingActivate shows it at once, fades it in and changes screen
 * half a second later. The tests count frames of the fake clock, where 30 frames make that half
 * second, and read the screen's name to see whether the change has happened.
 */
#include "game/app/loading.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/opacity_group.h"
#include "game/app/app_fixture.h"

namespace game {
namespace {

class LoadingTest : public testing::AppFixture {
protected:
    LoadingTest() {
        engine.RegisterScreen("Island", [](engine::Screen&) {});
        engine.RegisterScreen("Tumblo", [](engine::Screen&) {});
        engine::DisplayObject& overlay = screen().CreateObject("Loading");
        group = &overlay.AddComponent<engine::ui::OpacityGroup>();
        loading = &screen().CreateObject("LoadingController").AddComponent<Loading>();
        // The controller is wired up before its first frame, after which the overlay is expected
        // to be inactive.
        loading->loading = overlay.handle();
        loading->loadingCanvasGroup = group;
        engine.RunFrames(1);
    }
    engine::ui::OpacityGroup* group = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, the_overlay_fades_in_and_the_screen_loads_half_a_second_later_in_real_time) {
    EXPECT_FALSE(group->object().activeSelf());
    loading->LoadingActivate("Island");
    EXPECT_TRUE(group->object().activeSelf());
    engine.time().timeScale = 0; // the load does not wait for game time
    // 15 frames are half the wait; 16 more make 31, one past the 30th frame on which the screen
    // changes.
    engine.RunFrames(15);
    EXPECT_EQ(engine.screen()->name(), "Test");
    engine.RunFrames(16);
    EXPECT_EQ(engine.screen()->name(), "Island");
}

TEST_F(LoadingTest, a_second_call_within_the_half_second_wins) {
    loading->LoadingActivate("Island");
    engine.RunFrames(10);
    loading->LoadingActivate("Tumblo");
    // The first call would be due at frame 30 and the second at frame 40; 50 frames cover both.
    engine.RunFrames(40);
    EXPECT_EQ(engine.screen()->name(), "Tumblo");
}

TEST_F(LoadingTest, the_fade_follows_the_default_ease_over_half_a_second) {
    loading->LoadingActivate("Island");
    // The overlay goes with the screen at the 30th frame; one frame before, the fade is at 29/30 of its way.
    engine.RunFrames(29);
    // Ease-out: the remaining 1/30 is squared, so alpha is 1 - 1/900, about 0.9989.
    const float u = 29.0f / 30.0f;
    EXPECT_NEAR(group->alpha, 1 - (1 - u) * (1 - u), 1e-5);
}

} // namespace
} // namespace game
