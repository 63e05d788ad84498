/*
 * Checks the listener lists behind a button's click and the Click helper, which presses a button
 * by its object's name or path. The ButtonEvent tests work on a bare event; the ClickTest ones
 * build a small canvas in SetUp and read both Click's result and the counts that the buttons'
 * listeners keep. Those counts matter as much as the result, since a refused click must run no
 * listener and an accepted one must reach the right button among several of one name.
 */
#include <string>
#include <vector>

#include "engine/ui/build.h"
#include "engine/ui/click.h"
#include "engine/ui/opacity_group.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(ButtonEvent, run_time_listeners_go_without_touching_the_layouts) {
    ButtonEvent event;
    std::vector<std::string> heard;
    event.AddListener([&] { heard.push_back("run-time 1"); });
    event.AddPersistentListener([&] { heard.push_back("layout"); });
    const ButtonEvent::ListenerId second = event.AddListener([&] { heard.push_back("run-time 2"); });
    event.AddListener([&] { heard.push_back("run-time 3"); });

    event.Invoke();
    // The persistent listener runs first although it was added second; the run-time ones keep the
    // order they were added in.
    EXPECT_EQ(heard, (std::vector<std::string>{"layout", "run-time 1", "run-time 2", "run-time 3"}));

    heard.clear();
    event.RemoveListener(second);
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"layout", "run-time 1", "run-time 3"}));

    heard.clear();
    event.RemoveAllListeners();
    event.AddListener([&] { heard.push_back("new"); });
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"layout", "new"}));
}

// Invoke has to finish with the listeners it started with. If the one added on the way ran at
// once, the first call would give 11 instead of 1; it runs in the second call, 1 + 10.
TEST(ButtonEvent, listener_that_changes_the_listeners_takes_effect_next_time) {
    ButtonEvent event;
    int runs = 0;
    event.AddListener([&] {
        ++runs;
        event.RemoveAllListeners();
        event.AddListener([&] { runs += 10; });
    });
    event.Invoke();
    EXPECT_EQ(runs, 1);
    event.Invoke();
    EXPECT_EQ(runs, 11);
}

class ClickTest : public UiTest {
protected:
    void SetUp() override {
        Show([this](Screen& screen) {
            DisplayObject& canvas = CreateCanvas(screen, "Canvas").object();
            buy = &CreateButton(canvas, "BuyItem 0", "buy", {200, 100});
            buy->onClick.AddPersistentListener([this] { ++clicks; });
            DisplayObject& shop = CreateRect(canvas, "Shop", {}).object();
            CreateButton(shop, "Close", "close", {100, 100}).onClick.AddPersistentListener([this] { ++clicks; });
            CreateLabel(canvas, "Title", "Shop", 60, {400, 100});
        });
    }
    Button* buy = nullptr;
    // Shared by BuyItem 0 and Close, so a click that reaches either button shows here.
    int clicks = 0;
};

TEST_F(ClickTest, reports_none_not_interactable_or_clicked) {
    Screen& screen = *engine.screen();
    EXPECT_EQ(ToString(Click(screen, "Nothing")), "none");
    EXPECT_EQ(ToString(Click(screen, "Title")), "none"); // an object without a button

    buy->interactable = false;
    EXPECT_EQ(ToString(Click(screen, "BuyItem 0")), "not interactable");
    buy->interactable = true;
    // The button itself is on again, so the refusal now comes from the group alone. The group
    // stays off for the rest of the test, but Close lies under Shop and is not affected.
    buy->object().AddComponent<OpacityGroup>().interactable = false;
    EXPECT_EQ(ToString(Click(screen, "BuyItem 0")), "not interactable");
    EXPECT_EQ(clicks, 0);

    EXPECT_EQ(ToString(Click(screen, "Shop/Close")), "clicked");
    EXPECT_EQ(clicks, 1);
    screen.Find("Shop")->SetActive(false);
    // The button is active in itself; its hidden parent is what makes it refuse.
    EXPECT_EQ(ToString(Click(screen, "Close")), "not interactable");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, picks_the_active_one_among_objects_of_the_same_name) {
    Screen& screen = *engine.screen();
    // The hidden button was created first, so taking the first object of that name would miss the
    // active one.
    buy->object().SetActive(false);
    int secondClicks = 0;
    CreateButton(*screen.Find("Canvas"), "BuyItem 0", "buy", {200, 100}).onClick.AddPersistentListener([&] {
        ++secondClicks;
    });
    EXPECT_EQ(Click(screen, "BuyItem 0"), ClickResult::Clicked);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(ClickTest, among_buttons_of_one_name_the_tap_goes_to_the_one_in_view) {
    Screen& screen = *engine.screen();
    DisplayObject& canvas = *screen.Find("Canvas");
    std::vector<std::string> heard;
    auto adButton = [&](DisplayObject& parent, const std::string& which) -> Button& {
        Button& button = CreateButton(parent, "ShowAd", "ad", {200, 100});
        // The name is copied because the reference ends with the call, while the listener lives on
        // with its button.
        button.onClick.AddPersistentListener([&heard, which] { heard.push_back(which); });
        return button;
    };
    DisplayObject& closed = CreateRect(canvas, "ClosedPopup", {}).object();
    adButton(closed, "closed");
    closed.SetActive(false);
    DisplayObject& faded = CreateRect(canvas, "FadedPopup", {}).object();
    faded.AddComponent<OpacityGroup>().alpha = 0;
    adButton(faded, "faded");
    // Created last, after the closed and the faded one, so the order of creation cannot be what
    // picks it.
    Button& shown = adButton(canvas, "shown");

    shown.interactable = false;
    // The faded button would accept a tap here, yet Click does not turn to it: being in view comes
    // before being able to take the tap.
    EXPECT_EQ(Click(screen, "ShowAd"), ClickResult::NotInteractable) << "the one in view is off";
    shown.interactable = true;
    EXPECT_EQ(Click(screen, "ShowAd"), ClickResult::Clicked);
    shown.object().SetActive(false);
    EXPECT_EQ(Click(screen, "ShowAd"), ClickResult::Clicked) << "with none in view, one that takes taps";
    // A path narrows the search to the closed popup, so the faded button is no way out this time.
    EXPECT_EQ(Click(screen, "ClosedPopup/ShowAd"), ClickResult::NotInteractable);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "faded"}));
}

} // namespace
