/*
 * Checks the list of things to draw that BuildDrawList makes from a screen, back to front. One
 * test compares the order of names across world objects and canvases, the other the opacity each
 * item gets from the groups above it. Both build a screen, take the list once and read it by
 * position.
 */
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/build.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/particle_effect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> names;
    for (const DrawItem& item : items) {
        // An item holds a pointer to one of several component types, so a generic visitor reads
        // the name through whichever it is.
        std::visit([&](const auto* component) { names.push_back(component->object().name()); }, item.what);
    }
    return names;
}

class DrawOrderTest : public UiTest {};

// Objects are created out of drawing order on purpose. World items come first, sorted by
// sortingOrder. Cone and ConeShadow share the default order, between −5 and 2, so the tree decides
// and the parent precedes its child. Canvases follow by their own order, which puts "PopupBack"
// last although its canvas was made first. The inactive sprite is left out.
TEST_F(DrawOrderTest, world_by_sorting_order_then_tree_then_canvases_by_their_order) {
    Show([](Screen& screen) {
        CreateCamera(screen, 5);
        DisplayObject& popups = CreateCanvas(screen, "Popups", 10).object();
        CreateImage(popups, "PopupBack", "back", {100, 100});
        CreateSprite(screen, "Background", "bg", {10, 10}).sortingOrder = -5;
        CreateSprite(screen, "Ball", "ball", {1, 1}).sortingOrder = 2;
        Sprite& cone = CreateSprite(screen, "Cone", "cone", {1, 1});
        CreateSprite(screen, "ConeShadow", "shadow", {1, 1}, {}, &cone.object());
        screen.CreateObject("Sparks").AddComponent<ParticleEffect>().sortingOrder = 3;
        DisplayObject& hud = CreateCanvas(screen, "Hud").object();
        Image& panel = CreateImage(hud, "Panel", "panel", {100, 100});
        CreateLabel(panel.object(), "Counter", "12", 40, {100, 50});
        CreateSprite(screen, "Hidden", "x", {1, 1}).object().SetActive(false);
    });
    EXPECT_EQ(Names(BuildDrawList(*engine.screen())),
              (std::vector<std::string>{"Background", "Cone", "ConeShadow", "Ball", "Sparks", "Panel", "Counter",
                                        "PopupBack"}));
}

TEST_F(DrawOrderTest, opacity_multiplies_down_the_tree) {
    Show([](Screen& screen) {
        DisplayObject& canvas = CreateCanvas(screen, "Canvas").object();
        Image& popup = CreateImage(canvas, "Popup", "popup", {500, 500});
        popup.object().AddComponent<OpacityGroup>().alpha = 0.5f;
        Image& icon = CreateImage(popup.object(), "Icon", "icon", {100, 100});
        icon.object().AddComponent<OpacityGroup>().alpha = 0.4f;
        CreateImage(icon.object(), "Shine", "shine", {10, 10});
        CreateImage(canvas, "Beside", "x", {10, 10});
    });
    const std::vector<DrawItem> items = BuildDrawList(*engine.screen());
    // The items are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.5f);
    // Icon multiplies its own 0.4 by the popup's 0.5. Shine has no group and takes over the 0.2 of
    // its parent, while Beside lies outside both groups and stays at 1.
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.2f);
    EXPECT_FLOAT_EQ(items[2].groupAlpha, 0.2f);
    EXPECT_FLOAT_EQ(items[3].groupAlpha, 1);
    // Asking for a single object must give the same value as building the whole list.
    EXPECT_FLOAT_EQ(GroupStateOf(*engine.screen()->Find("Shine")).alpha, 0.2f);
}

} // namespace
