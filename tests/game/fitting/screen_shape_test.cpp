/*
 * Runs the whole game headless and checks that a screen resized while it runs ends up laid out
 * like one started at the final shape. Reach starts a game in an emptied data folder, opens the
 * wanted screen, optionally changes the screen size, and returns named measures of the layout.
 * ExpectSame then compares two such sets name by name. Seed and clock are fixed, so the shape is
 * the input that differs between the two runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_app.h"
#include "game/bingo/bingo_content.h"
#include "game/board/cone_trigger.h"
#include "game/fitting/screen_manager.h"
#include "game/parts/screen_names.h"
#include "support/result.h"

namespace game {
namespace {

using engine::Vec2;

/// Named sizes and places of what the fitting lays out on a screen.
using Measures = std::map<std::string, float>;

// Adds the measures that board and island have in common. The screen must hold a "Canvas" and a
// "SafeArea" with their components, since the lookups are used without a check.
void MeasureInterface(const engine::Screen& screen, Measures& measures) {
    const auto& canvas = *screen.Find("Canvas")->GetComponent<engine::ui::Canvas>();
    measures["canvas scale"] = canvas.scaleFactor();
    measures["canvas width"] = canvas.size().x;
    const Vec2 safeArea = screen.Find("SafeArea")->GetComponent<engine::ui::RectTransform>()->size();
    measures["safe area width"] = safeArea.x;
    measures["safe area height"] = safeArea.y;
}

Measures MeasureBoard(const GameApp& app, const engine::Screen& screen) {
    Measures measures;
    MeasureInterface(screen, measures);
    const engine::DisplayObject& board = *screen.Find("Board");
    measures["board scale"] = board.localScale().x;
    measures["board y"] = board.position().y;
    const auto& fitting = *board.GetComponent<ScreenManager>();
    measures["tube sweep"] = fitting.maxXBingoTube;
    measures["new ball"] = fitting.BallScale().x;

    const engine::DisplayObject& card = *screen.Find("Grid");
    // The card's size is in its own units, so half of it is multiplied by the scale accumulated
    // from its parents to find the edges: a width of 4 at scale 0.5 puts them 1 to either side of
    // the centre.
    const Vec2 half = app.contents().Find(bingo::kBingoContent)->card.size * 0.5f;
    const engine::Vec3 centre = card.position();
    const engine::Vec3 scale = card.lossyScale();
    measures["card left"] = centre.x - half.x * scale.x;
    measures["card right"] = centre.x + half.x * scale.x;
    measures["card top"] = centre.y + half.y * scale.y;
    measures["card bottom"] = centre.y - half.y * scale.y;

    const engine::DisplayObject& bar = *screen.Find("BottomUI");
    measures["bottom bar width"] = bar.GetComponent<engine::ui::RectTransform>()->size().x;
    measures["bottom bar spacing"] = bar.GetComponent<engine::ui::HorizontalLayoutGroup>()->spacing;

    const auto cones = screen.FindWithTag(board::kConeTag);
    EXPECT_FALSE(cones.empty());
    // With no cones both iterators are the end iterator, so the measures below fall back to 0
    // instead of reading through them.
    const auto [smallest, largest] = std::minmax_element(
        cones.begin(), cones.end(), [](const auto* a, const auto* b) { return a->lossyScale().x < b->lossyScale().x; });
    measures["smallest cone"] = cones.empty() ? 0 : (*smallest)->lossyScale().x;
    measures["largest cone"] = cones.empty() ? 0 : (*largest)->lossyScale().x;
    return measures;
}

Measures MeasureIsland(const engine::Screen& screen) {
    Measures measures;
    MeasureInterface(screen, measures);
    measures["camera size"] = engine::ui::Camera::Main(screen)->orthographicSize;
    return measures;
}

// The whole game headless, its screen started at one shape and possibly changed to another while it runs, as a
// window's player does by resizing it.
class ScreenShapeTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    ScreenShapeTest() : folder(std::filesystem::temp_directory_path() / ("shape-test-" + std::to_string(::getpid()))) {}
    ~ScreenShapeTest() override { std::filesystem::remove_all(folder); }

    /// The layout of `screenName` opened on a screen of `first` pixels, after the screen took `then` if given.
    Measures Reach(const char* screenName, Vec2 first, std::optional<Vec2> then = std::nullopt) {
        // A test calls this several times, and a save left by one game would change how the next
        // one starts.
        std::filesystem::remove_all(folder);
        AppOptions options;
        options.dataDir = folder;
        options.seed = 11;
        options.screenSize = first;
        auto created =
            GameApp::Create(options, std::make_unique<engine::FakeClock>(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0)));
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty set is returned below.
        EXPECT_TRUE(Succeeded(created));
        if (!created) {
            return {};
        }
        std::unique_ptr<GameApp> app = *std::move(created);
        engine::Engine& engine = app->engine();
        app->Start();
        engine.RunFrames(2); // "Init", then the board's first frame
        if (std::string(screenName) != kBoardScreen) {
            engine.LoadScreen(screenName);
            engine.RunFrames(1);
        }
        if (then) {
            // By now the screen has already been laid out at the first shape, so these frames test
            // a refit and not a first fit.
            engine.SetScreenSize(*then);
            engine.RunFrames(2);
        }
        // The local variable engine does not get in the way here: before :: only namespaces, types
        // and templates are looked up.
        const engine::Screen& screen = *engine.screen();
        EXPECT_EQ(screen.name(), screenName);
        return screen.name() == kBoardScreen ? MeasureBoard(*app, screen) : MeasureIsland(screen);
    }

    // The size check comes first, so a missing measure fails the test before at() could throw for
    // it. The tolerance is relative for large values and absolute below 1: a height of 2688 may
    // differ by about 0.27, a scale of 0.3 by 0.0001.
    static void ExpectSame(const Measures& started, const Measures& reached) {
        ASSERT_EQ(started.size(), reached.size());
        for (const auto& [name, value] : started) {
            EXPECT_NEAR(reached.at(name), value, 1e-4f * std::max(1.0f, std::abs(value))) << name;
        }
    }

    std::filesystem::path folder;
};

struct ShapeChange {
    Vec2 from;
    Vec2 to;
};

// The reference phone, a narrower one, the widest shape the board adapts to, a squat 3:4 screen and a landscape one,
// each reached from the reference; and back to the reference and on to a narrow one from the squat screen.
const ShapeChange kChanges[] = {
    {kReferenceScreen, {1000, 2688}}, {kReferenceScreen, {1080, 2400}}, {kReferenceScreen, {1242, 2208}},
    {kReferenceScreen, {1536, 2048}}, {kReferenceScreen, {2000, 1200}}, {{1536, 2048}, kReferenceScreen},
    {{1536, 2048}, {1000, 2688}},
};

TEST_F(ScreenShapeTest, the_board_reached_by_a_change_of_shape_is_laid_out_as_one_started_at_that_shape) {
    for (const ShapeChange& change : kChanges) {
        SCOPED_TRACE(::testing::Message()
                     << change.from.x << "x" << change.from.y << " to " << change.to.x << "x" << change.to.y);
        const Measures started = Reach(kBoardScreen, change.to);
        ExpectSame(started, Reach(kBoardScreen, change.from, change.to));
        // Without this check a measure set that ignores the shape would pass, as both layouts
        // would be equal whatever the fitting did.
        EXPECT_NE(started, Reach(kBoardScreen, change.from)) << "the change of shape changes the layout";
    }
}

// Only equality is checked here; unlike the board's test, this one does not require that the
// layout differs between the two shapes.
TEST_F(ScreenShapeTest, the_island_reached_by_a_change_of_shape_is_laid_out_as_one_started_at_that_shape) {
    for (const ShapeChange& change : kChanges) {
        SCOPED_TRACE(::testing::Message()
                     << change.from.x << "x" << change.from.y << " to " << change.to.x << "x" << change.to.y);
        ExpectSame(Reach(kIslandScreen, change.to), Reach(kIslandScreen, change.from, change.to));
    }
}

} // namespace
} // namespace game
