/*
 * Adds a popup to a screen through a part of its own and works it by clicking buttons by name. The
 * fixture puts the popup's layout beside the shipped ones, registers the behaviour it names and
 * opens a screen whose last part is TestPopupPart. That part builds the layout, fills the
 * controller's members from it and adds the controller's operations, which the clicks then reach.
 * The files and the behaviour must be in place before Open, which builds the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "game/app/app_parts.h"
#include "game/hud/hud_parts.h"
#include "game/hud/main.h"
#include "game/layout/bindings.h"
#include "game/services/services_part.h"
#include "support/parts_fixture.h"

namespace game::layout {
namespace {

class Glow final : public engine::Behaviour {};

// A popup as a later part of the game adds one: a layout file, and a controller that binds it and handles its
// operations.
class TestPopup final : public engine::Behaviour {
public:
    engine::ObjectHandle popup;
    engine::Ref<engine::ui::Label> title;

    // The argument is the rest of the button's name after the operation: "TestPopupOpen Hello"
    // passes "Hello", which becomes the title.
    void TestPopupOpen(const std::string& greeting) {
        popup->SetActive(true);
        title->text = greeting;
    }
    void TestPopupClose() { popup->SetActive(false); }
};

// Pairs the name of an object in the layout with the member that receives it. Both members are
// unset until Apply runs.
const auto kTestPopupBindings = layout::MakeBindings<TestPopup>(
    "TestPopup", "test_popup", {{"TestPopup", &TestPopup::popup}, {"TestPopupTitle", &TestPopup::title}});

const auto kTestPopupOperations = MakeOperations<TestPopup>({
    {"TestPopupOpen", &TestPopup::TestPopupOpen},
    {"TestPopupClose", &TestPopup::TestPopupClose},
});

parts::ScreenPart TestPopupPart() {
    return {.name = "TestPopup",
            .contract = {{"test_popup"}, {kTestPopupBindings}, {kTestPopupOperations}},
            .needs = {parts::pieces::kSafeArea},
            .build = [](parts::PartContext& context) {
                const BuiltLayout& built = context.BuildLayout("test_popup", context.built.safeArea);
                // The controller sits on an object of its own, so hiding the popup does not
                // deactivate the object that has to open it again.
                auto& controller = context.screen.CreateObject("TestPopupController").AddComponent<TestPopup>();
                // Applied before the operations are added, so no operation can be reached while
                // popup and title are still unset.
                kTestPopupBindings->Apply(controller, built);
                kTestPopupOperations->AddTo(context.operations, engine::Ref<TestPopup>(&controller));
            }};
}

class NewPopup : public testing::PartsFixture {
protected:
    NewPopup() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(std::filesystem::path(TUMBLO_CONTENT_DIR) / "ui", dir_ / "ui",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::filesystem::path(TUMBLO_TEST_SOURCE_DIR) / "game/layout/test_popup.json",
                                   dir_ / "ui" / "test_popup.json");
        behaviours.Register("Glow", [](engine::DisplayObject& object) { object.AddComponent<Glow>(); });
        UseParts(
            {hud::MainPart(), services::ServicesPart(), WorldPart("board_world"), hud::CountersPart(), TestPopupPart()},
            dir_);
        Open();
    }
    ~NewPopup() override { std::filesystem::remove_all(dir_); }

    const std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("tumblo-new-popup-" + std::to_string(::getpid()));
};

TEST_F(NewPopup, its_buttons_run_their_operations_with_the_argument_of_their_name) {
    engine::DisplayObject* popup = screen().Find("TestPopup");
    ASSERT_NE(popup, nullptr);
    // The popup starts hidden, yet Find returns it, so the test can hold the pointer before the
    // first click.
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_NE(popup->GetComponent<Glow>(), nullptr) << "the layout's behaviour is attached";

    EXPECT_EQ(engine::ui::Click(screen(), "TestPopupOpen Hello"), engine::ui::ClickResult::Clicked);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(screen().Find("TestPopupTitle")->GetComponent<engine::ui::Label>()->text, "Hello");

    EXPECT_EQ(engine::ui::Click(screen(), "TestPopupClose"), engine::ui::ClickResult::Clicked);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(NewPopup, only_the_buttons_the_layout_marks_are_blocked_by_popups) {
    built.main->GameInnactive(true);
    EXPECT_EQ(engine::ui::Click(screen(), "TestPopupOpen Hello"), engine::ui::ClickResult::NotInteractable);
    built.main->GameInnactive(false);
    // One entry although the popup also has a close button, so being a button is not enough to be
    // listed. The ASSERT guards the index below.
    ASSERT_EQ(built.main->buttonsToDeactivate.size(), 1u);
    EXPECT_EQ(&built.main->buttonsToDeactivate[0]->object(), screen().Find("TestPopupOpen Hello"));
}

} // namespace
} // namespace game::layout
