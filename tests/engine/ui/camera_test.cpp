/*
 * Checks how a camera maps screen points to world points and back, where interface objects land on
 * the screen, and which camera counts as the main one. The fixture puts a camera of size 8 at
 * (0.5, 2), off the origin so that a forgotten camera position shows up in the results. Screen
 * points are in pixels from the top left with y growing downwards, while world y grows upwards.
 */
#include "engine/ui/build.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kTolerance = 1e-3f;

class CameraTest : public UiTest {
protected:
    void SetUp() override {
        Show([this](Screen& screen) {
            camera = &CreateCamera(screen, 8, {0.5f, 2});
            canvas = &CreateCanvas(screen, "Canvas");
        });
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CameraTest, screen_and_world_points_convert_both_ways_on_every_screen) {
    // Portrait shapes of several proportions and one landscape screen. Some points lie outside the
    // smaller screens, such as y = 801.25 on a height of 414, and must convert back all the same.
    const Vec2 screens[] = {{414, 896}, {1242, 2688}, {1080, 1920}, {720, 1680}, {896, 414}};
    const Vec2 points[] = {{0, 0}, {207, 448}, {13.5f, 801.25f}, {400, 20}};
    for (const Vec2 size : screens) {
        engine.SetScreenSize(size);
        for (const Vec2 point : points) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " at " << point.x << "," << point.y);
            const Vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(point));
            EXPECT_NEAR(back.x, point.x, kTolerance);
            EXPECT_NEAR(back.y, point.y, kTolerance);
        }
    }
}

TEST_F(CameraTest, size_is_half_the_visible_height) {
    engine.SetScreenSize({414, 896});
    const Vec3 centre = camera->ScreenToWorldPoint({207, 448});
    EXPECT_NEAR(centre.x, 0.5f, kTolerance);
    EXPECT_NEAR(centre.y, 2, kTolerance);
    const Vec3 topLeft = camera->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.y, 2 + 8, kTolerance);
    // The half width follows from the screen's shape: 8 × 414 / 896 is about 3.7, so the left edge
    // is at about −3.2.
    EXPECT_NEAR(topLeft.x, 0.5f - 8 * 414.0f / 896, kTolerance);
    const Vec3 bottom = camera->ScreenToWorldPoint({207, 896});
    EXPECT_NEAR(bottom.y, 2 - 8, kTolerance);
}

TEST_F(CameraTest, interface_objects_sit_at_the_world_point_they_cover) {
    engine.SetScreenSize({414, 896});
    engine.RunFrames(1);
    // A counter in the top-right corner of the canvas.
    RectTransform& counter = CreateRect(canvas->object(), "Counter", {200, 100}, {-100, -50}, {1, 1});
    const Vec2 onScreen = camera->WorldToScreenPoint(counter.object().position());
    // The canvas is 1242 × 2688 units and the screen a third of that, so 100 units from the right
    // edge are 33.3 pixels and 50 units from the top are 16.7.
    EXPECT_NEAR(onScreen.x, 414 - 100 * 414.0f / 1242, 0.01f);
    EXPECT_NEAR(onScreen.y, 50 * 896.0f / 2688, 0.01f);
}

TEST_F(CameraTest, the_main_camera_is_the_first_shown_one_in_tree_order) {
    Screen& screen = *engine.screen();
    EXPECT_EQ(Camera::Main(screen), camera);
    // A camera under a hidden parent, and one made later, do not take over.
    DisplayObject& hidden = screen.CreateObject("Hidden");
    DisplayObject& inner = screen.CreateObject("Inner", &hidden);
    inner.AddComponent<Camera>();
    hidden.SetActive(false);
    screen.CreateObject("Later").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(screen), camera);
    camera->object().SetActive(false);
    // "Inner" comes earlier in the tree than "Later" but is passed over because its parent is
    // hidden.
    EXPECT_EQ(Camera::Main(screen), screen.Find("Later")->GetComponent<Camera>());
}

// Both the view's size and the screen are zero here, so a plain division by the screen's height
// would give infinity or NaN, which would then spread into every position computed from it.
TEST(View, collapsed_view_or_screen_stays_finite) {
    const View collapsed{{1, 1}, 0};
    const Vec2 world = collapsed.ScreenToWorld({10, 10}, {0, 0});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

} // namespace
