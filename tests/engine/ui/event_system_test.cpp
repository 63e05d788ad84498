#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"
#include "engine/ui/opacity_group.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A board button filling the lower half of the screen, and a popup whose backdrop covers the whole canvas with its
// own button in the middle. The reference screen: 1242 × 2688 pixels, one pixel per canvas unit.
class EventSystemTest : public UiTest {
protected:
    // Offsets count from the canvas centre with y upwards, taps from the top left with y
    // downwards. So the board covers y from 1344 to 2688, and the popup's button, centred at 1344
    // + 600 = 1944, covers x from 421 to 821 and y from 1844 to 2044. The order of creation
    // matters: later objects lie on top, so the popup covers the board and its button covers the
    // backdrop.
    void SetUp() override {
        Show([this](Screen& screen) {
            DisplayObject& canvas = CreateCanvas(screen, "Canvas").object();
            board = &CreateButton(canvas, "Board", "board", {1242, 1344}, {0, -672});
            board->onClick.AddPersistentListener([this] { log.push_back("board click"); });
            RectTransform& popupRect = CreateRect(canvas, "Popup", {});
            Stretch(popupRect);
            popup = &popupRect.object();
            group = &popup->AddComponent<OpacityGroup>();
            Image& backdrop = CreateImage(*popup, "Backdrop", "backdrop", {});
            Stretch(*backdrop.object().GetComponent<RectTransform>());
            close = &CreateButton(*popup, "PopupClose", "close", {400, 200}, {0, -600});
            close->onClick.AddPersistentListener([this] { log.push_back("close click"); });
            close->onPointerEnter.AddListener([this] { log.push_back("close enter"); });
            close->onPointerDown.AddListener([this] { log.push_back("close down"); });
            close->onPointerExit.AddListener([this] { log.push_back("close exit"); });
        });
    }

    Button* board = nullptr;
    Button* close = nullptr;
    DisplayObject* popup = nullptr;
    OpacityGroup* group = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, popup_takes_the_tap_and_the_board_beneath_gets_nothing) {
    Tap({621, 2400}); // on the backdrop, over the board
    EXPECT_TRUE(log.empty());
    // The backdrop has no button, yet it counts as a control and keeps the tap from what lies
    // beneath.
    EXPECT_TRUE(engine.input().pointerOverControl());

    Tap({621, 1944}); // on the popup's button, over the board too
    EXPECT_EQ(log, (std::vector<std::string>{"close enter", "close down", "close click", "close exit"}));
}

// A popup shrunk to nothing, as a closed panel inside an open popup is, covers no point: on every axis that collapses
// the taps go to what lies beneath instead of to the shrunk panel's middle.
TEST_F(EventSystemTest, board_takes_the_tap_when_the_popup_is_shrunk_to_nothing) {
    for (const Vec3 shrunk : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        popup->SetLocalScale(shrunk);
        log.clear();
        Tap({621, 2000});
        EXPECT_EQ(log, std::vector<std::string>{"board click"}) << shrunk.x << " " << shrunk.y;
    }
}

TEST_F(EventSystemTest, board_takes_the_tap_once_the_popup_is_hidden) {
    popup->SetActive(false);
    // This point is inside the hidden popup's button as well, so the tap shows that hidden
    // controls are skipped.
    Tap({621, 2000});
    EXPECT_EQ(log, std::vector<std::string>{"board click"});
    EXPECT_TRUE(engine.input().pointerOverControl());
}

TEST_F(EventSystemTest, tap_outside_every_control_reaches_the_world) {
    popup->SetActive(false);
    Tap({621, 300});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(engine.input().pointerOverControl());
    EXPECT_EQ(engine.screen()->System<EventSystem>().RaycastTop({621, 300}), nullptr);
}

TEST_F(EventSystemTest, only_an_interactable_button_runs_its_click_listeners) {
    struct Case {
        const char* what;
        std::function<void()> lock;
    };
    const std::vector<Case> cases = {
        {"button not interactable", [this] { close->interactable = false; }},
        {"enclosing group not interactable", [this] { group->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are reset each time, or the lock of the previous case would still hold and
        // hide a failure of this one.
        close->interactable = true;
        group->interactable = true;
        c.lock();
        log.clear();
        Tap({621, 1944});
        // The pointer reports still come (an animated button reacts to them itself); the click does not.
        EXPECT_EQ(log, (std::vector<std::string>{"close enter", "close down", "close exit"}));
    }
}

TEST_F(EventSystemTest, group_that_lets_taps_through_hands_them_to_what_lies_beneath) {
    group->blocksRaycasts = false;
    // The point lies on the popup's button, above the backdrop and the board. With the group
    // letting taps through, neither the button nor the backdrop may take it.
    Tap({621, 2000});
    EXPECT_EQ(log, std::vector<std::string>{"board click"});
}

// Press, move and release come in separate frames, so the pressed button has to be remembered
// between them. The release happens over the backdrop and adds neither a click nor a second exit.
TEST_F(EventSystemTest, press_held_over_frames_clicks_only_when_released_on_the_same_button) {
    engine.input().QueuePointer({621, 1944}, true);
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"close enter", "close down"}));

    engine.input().QueueMove({621, 100}); // slides off the button, still down
    engine.RunFrames(1);
    EXPECT_EQ(log.back(), "close exit");

    engine.input().QueuePointer({621, 100}, false);
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"close enter", "close down", "close exit"}));
}

TEST_F(EventSystemTest, rotated_and_scaled_controls_are_hit_in_their_own_rectangle) {
    close->object().SetLocalScale({0.5f, 0.5f, 1}); // now 200 × 100 around (621, 1944)
    // 150 pixels from the centre is inside the unscaled half width of 200 but outside the scaled
    // one of 100.
    Tap({621 + 150, 1944});
    EXPECT_TRUE(log.empty()); // the backdrop took it

    close->object().SetLocalRotation(90); // now 100 wide and 200 tall
    // After the quarter turn the button reaches 50 pixels sideways and 100 up and down. The point
    // 90 to the side was inside before the turn and is now outside; the one 90 below is the
    // reverse.
    Tap({621 + 90, 1944});
    EXPECT_TRUE(log.empty());
    Tap({621, 1944 + 90});
    EXPECT_EQ(log, (std::vector<std::string>{"close enter", "close down", "close click", "close exit"}));
}

} // namespace
