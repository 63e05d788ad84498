/*
 * Breaks the layout JSON one edit at a time and checks the line of text that loading and contract
 * checking give for it. The fixture copies the layouts into a temporary directory; a test edits a
 * file there and calls FirstFault, which reads the files again with a new library and tests them
 * against the contracts of both playing screens. The files on disk are the state that carries over
 * from one check to the next within a test. Since only the first fault comes back, an edit has to
 * be undone before the next one is tried.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "game/app/behaviours.h"
#include "game/app/screens.h"
#include "game/layout/contract.h"
#include "game/parts/screen_part.h"

namespace game::layout {
namespace {

using Json = nlohmann::json;

// A copy of the shipped layouts in which a test breaks one file, checked as the game checks them at start.
class BrokenLayouts : public ::testing::Test {
protected:
    // The directory is emptied first because a copy without an overwrite option fails on files
    // that already exist, as after a run that was cut short and had the same process id. It is
    // then created because the recursive copy makes the last folder, "ui", but not the parents
    // above it.
    BrokenLayouts() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(std::filesystem::path(TUMBLO_CONTENT_DIR) / "ui", dir_ / "ui",
                              std::filesystem::copy_options::recursive);
    }
    ~BrokenLayouts() override { std::filesystem::remove_all(dir_); }

    // Paths are relative to the "ui" folder, so a piece is "pieces/counter.json". A file that is
    // missing or is not JSON throws here and fails the test.
    Json Read(const std::string& file) { return Json::parse(std::ifstream(dir_ / "ui" / file)); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a following FirstFault reads it.
    void Write(const std::string& file, const Json& json) { std::ofstream(dir_ / "ui" / file) << json.dump(1); }
    // Takes raw text for contents that no Json value can hold, such as an empty file or a list cut
    // off in the middle.
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(dir_ / "ui" / file) << text; }

    /// The line the start gives, checking each playing screen as the game does; empty when all is well.
    std::string FirstFault() {
        // One library serves both screens within a call and is dropped at the end, so files
        // changed between two calls are read anew.
        LayoutLibrary library;
        BehaviourCatalogue behaviours;
        behaviours.Register("Known", [](engine::DisplayObject&) {});
        // The game's own behaviours, as the layouts name them; reading builds no object, so none is attached.
        RegisterBehaviours(behaviours, []() -> const parts::Shared& {
            throw std::logic_error("a layout read attaches no behaviour");
        });
        // The board is loaded and checked in full before the island, so a fault in a file that
        // both use comes out under the board's contract.
        for (const auto* screen : {&BoardScreenParts(), &IslandScreenParts()}) {
            const Contract contract = parts::ContractOf(*screen);
            // Loading comes first because the contract is checked against what the library holds.
            // A fault of reading, such as an unknown key, therefore hides a missing binding on the
            // same screen.
            if (auto read = library.Load(dir_, contract, behaviours); !read) {
                return read.fault().line;
            }
            if (auto checked = CheckContract(contract, library); !checked) {
                return checked.fault().line;
            }
        }
        return "";
    }

    // The process id keeps test processes that run side by side out of each other's files. The
    // member is initialised before the constructor's body runs, so the body can use it although it
    // is declared last.
    const std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("tumblo-layouts-" + std::to_string(::getpid()));
};

// The baseline for the other tests: if the untouched layouts had a fault, it could come out in
// place of the one a test makes.
TEST_F(BrokenLayouts, the_shipped_layouts_are_sound) {
    EXPECT_EQ(FirstFault(), "");
}

TEST_F(BrokenLayouts, each_fault_is_one_line_naming_the_file_the_object_and_who_needs_it) {
    struct Case {
        // The file to edit, which need not be the one the fault names: breaking
        // pieces/counter.json is reported against hud.json, the layout that uses the piece.
        const char* file;
        // Breaks the file's JSON.
        std::function<void(Json&)> breakIt;
        std::string fault;
    };
    // The edits go by position in the shipped files, so moving a child there means changing its
    // index here. A path that no longer exists does not stop the lambda, as operator[] on a
    // non-const Json adds the missing key or element; the case then fails on its expected line.
    const Case cases[] = {
        {"pieces/counter.json",
         [](Json& j) { j["object"]["children"][1]["label"]["lable"] = j["object"]["children"][1]["label"]["text"]; },
         "content/ui/hud.json: objects[0].children[0] (piece counter).children[1].label.lable: unknown key"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][2]["args"]["prefix"] = "Ball"; },
         "content/ui/hud.json: BallsNumberText: expected a label (bound by Main)"},
        {"pieces/counter.json", [](Json& j) { j["object"]["children"][1].erase("label"); },
         "content/ui/hud.json: BallsNumberText: expected a label (bound by Main)"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][3]["args"]["prefix"] = "HardCurrency"; },
         "content/ui/hud.json: HardCurrencyNumberText: expected one object of that name, found 2 (bound by Main)"},
        {"loading.json", [](Json& j) { j["objects"][0].erase("opacity"); },
         "content/ui/loading.json: Loading: expected an object with an opacity (bound by Loading)"},
        {"board_world.json", [](Json& j) { j["objects"][0].erase("camera"); },
         "content/ui/board_world.json: Main Camera: expected a camera (bound by the screen)"},
        {"board_interface.json", [](Json& j) { j["objects"][0].erase("layout"); },
         "content/ui/board_interface.json: BottomUI: expected a layout group (bound by ScreenManager)"},
        {"board_interface.json",
         [](Json& j) { j["objects"][0]["children"][0]["children"][0]["name"] = "ShopPopupOpn"; },
         // The line goes on with the screen's operations, a list that grows with the game.
         "content/ui/board_interface.json: ShopPopupOpn: expected a button named after an operation of its "
         "screen (ShowAd, PowerUpPopupOpen, "},
        // The island control also ends the tutorial's step 1.
        {"board_interface.json",
         [](Json& j) { j["objects"][0]["children"][1]["children"][0]["name"] = "LoadingActivat Island"; },
         "content/ui/board_interface.json: LoadingActivate Island: expected a button (bound by TutoTumblo)"},
        {"tuto_tumblo.json", [](Json& j) { j["objects"][1]["name"] = "TutoStepPosition2"; },
         "content/ui/tuto_tumblo.json: TutoStepPosition1: expected an object (bound by TutoTumblo)"},
        {"gdpr_popup.json", [](Json& j) { j["objects"][0].erase("opacity"); },
         "content/ui/gdpr_popup.json: GDPRPopup: expected an object with an opacity (bound by GDPRPopup)"},
        {"settings_popup.json", [](Json& j) { j["objects"][2]["children"][8]["children"][1]["name"] = "ResetLabel"; },
         "content/ui/settings_popup.json: ResetText: expected a label (bound by SettingsPopup)"},
        {"powerups.json", [](Json& j) { j["objects"][3]["children"][0]["name"] = "PowerUpTimerLabel"; },
         "content/ui/powerups.json: PowerUpTimerText: expected a label (bound by PowerUps)"},
        {"island_interface.json", [](Json& j) { j["objects"][0]["behaviours"] = {"Unknown"}; },
         "content/ui/island_interface.json: objects[0].behaviours[0]: expected the name of a behaviour of the "
         "catalogue"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][0]["args"].erase("icon"); },
         "content/ui/hud.json: objects[0].children[0].args.icon: expected a value (missing)"},
        {"out_of_balls_popup.json", [](Json& j) { j["objects"][1]["children"][3].erase("label"); },
         "content/ui/out_of_balls_popup.json: BallsRefillText: expected a label (bound by OutOfBallsPopup)"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][0]["args"]["colour"] = "red"; },
         "content/ui/hud.json: objects[0].children[0].args.colour: expected a parameter of the piece counter"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][0]["piece"] = "../hud"; },
         "content/ui/hud.json: objects[0].children[0].piece: expected the name of a piece of content/ui/pieces (a-z, "
         "0-9, _)"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][0]["piece"] = 3; },
         "content/ui/hud.json: objects[0].children[0].piece: expected a non-empty text"},
        {"hud.json", [](Json& j) { j["objects"][0]["children"][0]["piece"] = "nothing"; },
         "content/ui/hud.json: objects[0].children[0].piece: expected a sound piece "
         "(content/ui/pieces/nothing.json: cannot be read)"},
        {"pieces/counter.json", [](Json& j) { j["object"]["name"] = "${prefix}${size}"; },
         "content/ui/hud.json: objects[0].children[0].piece: expected only the piece's own parameters in "
         "\"SoftCurrency${size}\""},
        {"hud.json",
         [](Json& j) {
             // The braces make a JSON array. 1e300 still fits a double, so the file parses and the
             // refusal comes from reading the point, unlike 1e400 in the next test, which fails as
             // JSON.
             j["objects"][0]["rect"]["size"] = {0, 1e300};
         },
         "content/ui/hud.json: objects[0].rect.size: expected a point [x, y]"},
        {"island_world.json", [](Json& j) { j["objects"][1]["rect"] = Json::object(); },
         "content/ui/island_world.json: objects[1].position: expected either a rect or a world position, not both"},
        {"loading.json", [](Json& j) { j["object"] = j["objects"]; }, "content/ui/loading.json: object: unknown key"},
        {"build_popup_item.json", [](Json& j) { j["objects"][0]["children"][2]["layout"]["align"] = "middle"; },
         "content/ui/build_popup_item.json: objects[0].children[2].layout.align: expected one of \"left\", \"center\", "
         "\"right\""},
        {"build_popup_item.json", [](Json& j) { j["objects"][0]["children"][2]["layout"]["fitLabels"] = 1; },
         "content/ui/build_popup_item.json: objects[0].children[2].layout.fitLabels: expected true or false"},
        {"board_world.json", [](Json& j) { j["objects"][0]["camera"]["backdrop"] = 7; },
         "content/ui/board_world.json: objects[0].camera.backdrop: expected a"},
    };
    for (const Case& c : cases) {
        const Json shipped = Read(c.file);
        Json broken = shipped;
        c.breakIt(broken);
        Write(c.file, broken);
        // Only the start is compared, as some lines run on with lists that may grow. An edit that
        // causes no fault gives an empty string, which fails too. EXPECT rather than ASSERT lets
        // the loop go on to restore the file.
        EXPECT_THAT(FirstFault(), ::testing::StartsWith(c.fault)) << c.file;
        // Without this the next case could report this case's fault instead of its own.
        Write(c.file, shipped);
    }
}

TEST_F(BrokenLayouts, a_file_that_is_no_layout_is_one_line) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Columns count from 1 and point to where the input ends: the second text has 13 characters,
    // so its fault is at column 14, and the empty text gives column 1.
    const Case cases[] = {
        {"", "content/ui/hud.json: expected a JSON object (not valid JSON at line 1, column 1)"},
        {"{\"objects\": [", "content/ui/hud.json: expected a JSON object (not valid JSON at line 1, column 14)"},
        {"{\"objects\": [1e400]}", "content/ui/hud.json: expected a JSON object (a number beyond range)"},
        {"{\"objects\": {}}", "content/ui/hud.json: objects: expected a list"},
        {"{\"objects\": [3]}", "content/ui/hud.json: objects[0]: expected an object"},
    };
    // Read before the loop, because the texts written there could not all be parsed back.
    const Json shipped = Read("hud.json");
    for (const Case& c : cases) {
        WriteText("hud.json", c.text);
        EXPECT_EQ(FirstFault(), c.fault) << c.text;
    }
    // The sound file goes back first, so that the missing loading.json is the only fault left to
    // find.
    Write("hud.json", shipped);
    std::filesystem::remove(dir_ / "ui" / "loading.json");
    EXPECT_EQ(FirstFault(), "content/ui/loading.json: cannot be read");
}

TEST_F(BrokenLayouts, children_nested_beyond_reason_are_refused_without_exhausting_the_stack) {
    Json node = {{"name", "Deep"}};
    // Each turn wraps the node in a new parent, which gives 101 levels, well over the limit of 32.
    // Json::array makes it clear that "children" is a list of one and not a copy of the node.
    for (int i = 0; i < 100; ++i) {
        node = {{"name", "Deep"}, {"children", Json::array({node})}};
    }
    Json hud = Read("hud.json");
    hud["objects"].push_back(node);
    Write("hud.json", hud);
    // Only the end is compared, which leaves out the path in front of the message.
    EXPECT_TRUE(FirstFault().ends_with(": expected at most 32 levels of children")) << FirstFault();
}

} // namespace
} // namespace game::layout
