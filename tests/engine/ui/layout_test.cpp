/*
 * Checks where rectangles end up on a canvas as the screen, their parents or their anchors change.
 * Each layout test starts from a fresh canvas, adds rectangles, changes something and usually runs
 * one frame so that the layout is worked out before positions are read. Local positions count from
 * the parent's pivot, which for the canvas is its centre, so at the reference size its edges lie
 * at ±621 and ±1344. The tests go from the canvas's scale over anchors and stretching to
 * horizontal groups, and end with the device's insets.
 */
#include <cmath>

#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kTolerance = 1e-3f;

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        Show([this](Screen& screen) { canvas = &CreateCanvas(screen, "Canvas"); });
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, canvas_keeps_the_reference_height_and_takes_the_screens_width) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 size;
    };
    // The scale is the screen's height over 2688, and the width follows from it: 1080 × 2688 /
    // 1920 = 1512.
    const Case cases[] = {
        {{1242, 2688}, 1, {1242, 2688}},              // the reference screen
        {{414, 896}, 896.0f / 2688, {1242, 2688}},    // the same shape, smaller
        {{1080, 1920}, 1920.0f / 2688, {1512, 2688}}, // 9:16, wider
        {{720, 1680}, 1680.0f / 2688, {1152, 2688}},  // 9:21, narrower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.SetScreenSize(c.screen);
        // No frame runs between: the canvas answers for the new screen at once.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, kTolerance);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
    }
}

TEST_F(LayoutTest, matching_the_width_keeps_the_reference_width) {
    // At 0 the width alone sets the scale: 1080 / 1242, which makes the canvas 1242 wide and 2208
    // high.
    canvas->matchWidthOrHeight = 0;
    engine.SetScreenSize({1080, 1920});
    EXPECT_NEAR(canvas->scaleFactor(), 1080.0f / 1242, kTolerance);
    EXPECT_NEAR(canvas->size().x, 1242, 0.01f);
    EXPECT_NEAR(canvas->size().y, 1920 * 1242.0f / 1080, 0.01f);
}

TEST_F(LayoutTest, anchored_objects_keep_their_distance_to_their_anchor_when_the_screen_changes) {
    RectTransform& bar = CreateRect(canvas->object(), "BottomBar", {1242, 300}, {0, 150}, {0.5f, 0});
    RectTransform& corner = CreateRect(canvas->object(), "Corner", {100, 100}, {-80, -80}, {1, 1});
    RectTransform& middle = CreateRect(canvas->object(), "Middle", {100, 100}, {10, 20});
    // The anchor is the middle of the bottom edge, at −1344, and the position is already right
    // before a frame has run.
    EXPECT_NEAR(bar.object().localPosition().y, -1344 + 150, kTolerance);

    engine.SetScreenSize({1080, 1920}); // canvas 1512 × 2688: wider
    engine.RunFrames(1);
    // The right edge moves from 621 to 756 and the corner goes with it, while its anchored
    // position stays at −80.
    EXPECT_NEAR(corner.object().localPosition().x, 756 - 80, kTolerance);
    EXPECT_NEAR(corner.object().localPosition().y, 1344 - 80, kTolerance);
    EXPECT_NEAR(bar.object().localPosition().y, -1344 + 150, kTolerance);
    EXPECT_NEAR(middle.object().localPosition().x, 10, kTolerance);
    EXPECT_NEAR(corner.anchoredPosition().x, -80, kTolerance);
}

TEST_F(LayoutTest, stretched_rectangles_grow_with_their_parent_and_children_follow_them) {
    RectTransform& panel = CreateRect(canvas->object(), "SafeArea", {});
    Stretch(panel);
    RectTransform& button = CreateRect(panel.object(), "Button", {200, 200}, {0, 100}, {0.5f, 0});
    EXPECT_NEAR(panel.size().x, 1242, kTolerance);

    // Shortened from the bottom by an inset, the panel is anchored at the top.
    panel.pivot = {0.5f, 1};
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.SetSize({1242, 2688});
    panel.SetAnchoredPosition({0, 0});
    engine.RunFrames(1);
    // With the top edge held, the lost 200 come off the bottom, which rises to 1344 − 2488 =
    // −1144. The button is anchored to that edge and sits 100 above it, at −1044.
    panel.SetSize({1242, 2488});
    engine.RunFrames(1);
    EXPECT_NEAR(panel.size().y, 2488, kTolerance);
    EXPECT_NEAR(button.object().position().y, 1344 - 2488 + 100, kTolerance);
}

// A bar stretched along the bottom of a stretched panel, its items lined up from the right and a badge in its
// top-right corner: every level follows the screen's width, the deepest ones through their parents' new sizes.
TEST_F(LayoutTest, rectangles_nested_in_stretched_parents_follow_each_change_of_the_screen) {
    RectTransform& panel = CreateRect(canvas->object(), "SafeArea", {});
    Stretch(panel);
    RectTransform& bar = CreateRect(panel.object(), "Bar", {});
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0, 0};
    // On the stretched axis this is the difference from the parent's width, on the other the
    // height itself: on a canvas of 1512 the bar is 1312 wide and 300 high.
    bar.sizeDelta = {-200, 300};
    bar.SetAnchoredPosition({100, 50});
    auto& group = bar.object().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.horizontalAlignment = HorizontalAlignment::Right;
    RectTransform& first = CreateRect(bar.object(), "First", {100, 100});
    RectTransform& second = CreateRect(bar.object(), "Second", {100, 100});
    RectTransform& badge = CreateRect(bar.object(), "Badge", {40, 40}, {-20, -20}, {1, 1});
    badge.object().SetActive(false); // out of the line, still anchored

    struct Case {
        Vec2 screen;
        float canvasWidth;
    };
    // The same objects go through a wider, a narrower and the reference screen in turn, so a size
    // left over from the case before would show.
    const Case cases[] = {{{1080, 1920}, 1512}, {{720, 1680}, 1152}, {{1242, 2688}, 1242}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.SetScreenSize(c.screen);
        engine.RunFrames(1);
        const float barWidth = c.canvasWidth - 200;
        EXPECT_NEAR(bar.size().x, barWidth, kTolerance);
        // The bar's pivot is its lower left corner, so this is the place of that corner; its
        // children's positions below count from there too.
        EXPECT_NEAR(bar.object().localPosition().x, -c.canvasWidth / 2 + 100, kTolerance);
        EXPECT_NEAR(bar.object().localPosition().y, -1344 + 50, kTolerance);
        // Two items and one gap take 210 at the right end. With the bar at 1312, the first starts
        // at 1102 and has its middle at 1152.
        EXPECT_NEAR(first.object().localPosition().x, barWidth - 210 + 50, kTolerance);
        EXPECT_NEAR(second.object().localPosition().x, barWidth - 100 + 50, kTolerance);
        EXPECT_NEAR(second.object().localPosition().y, 150, kTolerance);
        EXPECT_NEAR(badge.object().localPosition().x, barWidth - 20, kTolerance);
        EXPECT_NEAR(badge.object().localPosition().y, 300 - 20, kTolerance);
    }
}

TEST_F(LayoutTest, anchors_set_after_creation_keep_the_anchored_position) {
    // A panel added at the canvas's centre, then anchored by its top edge to the top: it moves up to the top.
    DisplayObject& panel = engine.screen()->CreateObject("SafeArea", &canvas->object());
    auto& rect = panel.AddComponent<RectTransform>();
    // These fields are set directly, and the frame run below applies them. The anchored position
    // stays 0, so the panel goes to its new anchor instead of keeping its place on the screen.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {1242, 2488};
    engine.RunFrames(1);
    EXPECT_NEAR(panel.position().y, 1344, kTolerance);
    EXPECT_NEAR(rect.anchoredPosition().y, 0, kTolerance);
}

TEST_F(LayoutTest, reparenting_keeps_the_world_position) {
    RectTransform& a = CreateRect(canvas->object(), "A", {400, 400}, {0, 500}, {0.5f, 1});
    RectTransform& b = CreateRect(canvas->object(), "B", {300, 300}, {200, 0}, {0, 0.5f});
    engine.RunFrames(1);
    const Vec3 before = b.object().position();
    // B was placed from the canvas's left edge, −621 + 200 = −421. Its anchor now refers to A, so
    // the anchored position has to be worked out anew for B to stay there.
    b.object().SetParent(&a.object());
    engine.RunFrames(1);
    EXPECT_NEAR(b.object().position().x, before.x, kTolerance);
    EXPECT_NEAR(b.object().position().y, before.y, kTolerance);
}

TEST_F(LayoutTest, horizontal_group_lines_up_active_children_with_spacing) {
    RectTransform& bar = CreateRect(canvas->object(), "Bar", {1242, 300});
    auto& group = bar.object().AddComponent<HorizontalLayoutGroup>();
    // Negative spacing makes the items overlap: each starts 500 − 228 = 272 after the one before.
    group.spacing = -228;
    RectTransform* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &CreateRect(bar.object(), "Item", {500, 300.0f - 100.0f * static_cast<float>(i)});
    }
    engine.RunFrames(1);
    // Total 3 × 500 − 2 × 228 = 1044, centred: the first starts at −522.
    EXPECT_NEAR(items[0]->object().localPosition().x, -522 + 250, kTolerance);
    EXPECT_NEAR(items[1]->object().localPosition().x, -522 + 500 - 228 + 250, kTolerance);
    EXPECT_NEAR(items[2]->object().localPosition().y, 0, kTolerance);

    group.verticalAlignment = VerticalAlignment::Bottom;
    group.horizontalAlignment = HorizontalAlignment::Left;
    // A hidden item leaves neither its width nor a gap, so the third moves up to the second place,
    // with its middle at −621 + 272 + 250 = −99.
    items[1]->object().SetActive(false);
    engine.RunFrames(1);
    EXPECT_NEAR(items[0]->object().localPosition().x, -621 + 250, kTolerance);
    EXPECT_NEAR(items[2]->object().localPosition().x, -621 + 500 - 228 + 250, kTolerance);
    // The third item is 100 high and stands on the bar's lower edge at −150, so its middle is at
    // −100.
    EXPECT_NEAR(items[2]->object().localPosition().y, -150 + 50, kTolerance);
}

// The group may join an object that has no rectangle yet, and must still find the one added later.
TEST_F(LayoutTest, a_group_arranges_whether_it_joined_its_object_before_or_after_the_rectangle) {
    for (const bool groupFirst : {false, true}) {
        SCOPED_TRACE(groupFirst ? "group first" : "rectangle first");
        DisplayObject& bar = engine.screen()->CreateObject("Bar", &canvas->object());
        if (groupFirst) {
            bar.AddComponent<HorizontalLayoutGroup>().spacing = 20;
        }
        bar.AddComponent<RectTransform>().sizeDelta = {600, 100};
        if (!groupFirst) {
            bar.AddComponent<HorizontalLayoutGroup>().spacing = 20;
        }
        RectTransform& first = CreateRect(bar, "First", {100, 100});
        RectTransform& second = CreateRect(bar, "Second", {100, 100});
        engine.RunFrames(1);
        // 220 wide, centred: from -110.
        EXPECT_NEAR(first.object().localPosition().x, -110 + 50, kTolerance);
        // The second starts one item and one gap after the first, −110 + 120 = 10, so its middle
        // is at 60.
        EXPECT_NEAR(second.object().localPosition().x, -110 + 120 + 50, kTolerance);
    }
}

// "15 / 45s" and "400 / 1h" in the same line layout: once drawn, each label takes its text's width, so the words
// follow each other at the same spacing whatever their length; before any drawing, the rectangles' widths.
TEST_F(LayoutTest, a_group_that_fits_its_labels_spaces_their_drawn_texts_evenly) {
    RectTransform& line = CreateRect(canvas->object(), "Line", {600, 70});
    auto& group = line.object().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 16;
    group.horizontalAlignment = HorizontalAlignment::Left;
    group.fitLabels = true;
    RectTransform& icon = CreateRect(line.object(), "Icon", {64, 64});
    RectTransform& value = CreateRect(line.object(), "Value", {175, 70});
    RectTransform& period = CreateRect(line.object(), "Period", {200, 70});
    Label& valueText = value.object().AddComponent<Label>();
    period.object().AddComponent<Label>();
    // The position is the item's middle, so half its current width is taken off to get the left
    // edge.
    const auto leftOf = [](const RectTransform& item) { return item.object().localPosition().x - item.size().x / 2; };
    engine.RunFrames(1);
    EXPECT_NEAR(leftOf(icon), -300, kTolerance);
    EXPECT_NEAR(leftOf(period), -300 + 64 + 16 + 175 + 16, kTolerance) << "not drawn yet: the rectangle's width";
    for (const float drawn : {55.0f, 110.0f}) {
        // Stands in for the drawing of the text, which no test here does. A width of 55 puts the
        // period's left edge at −149, one of 110 at −94, while the value's own left edge stays at
        // −220.
        valueText.drawnWidth = drawn;
        engine.RunFrames(1);
        EXPECT_NEAR(leftOf(value), -300 + 64 + 16, kTolerance) << drawn;
        EXPECT_NEAR(leftOf(period), -300 + 64 + 16 + drawn + 16, kTolerance) << drawn;
    }
    // The drawn width is still 110, but without fitting the rectangle's 175 counts again.
    group.fitLabels = false;
    engine.RunFrames(1);
    EXPECT_NEAR(leftOf(period), -300 + 64 + 16 + 175 + 16, kTolerance);
}

TEST_F(LayoutTest, safe_area_leaves_out_the_devices_insets) {
    engine.SetScreenSize({1242, 2688});
    EXPECT_EQ(SafeArea(engine).y, 0);
    EXPECT_EQ(SafeArea(engine).height, 2688);
    // The second and fourth insets both shorten the height, to 2454, and the fourth also moves the
    // start to 102. The first and third are 0, so the width stays whole.
    engine.SetSafeAreaInsets({0, 132, 0, 102});
    const PixelRect safe = SafeArea(engine);
    EXPECT_EQ(safe.y, 102);
    EXPECT_EQ(safe.height, 2688 - 132 - 102);
    EXPECT_EQ(safe.width, 1242);
}

} // namespace
