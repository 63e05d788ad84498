#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/app/game_app.h"
#include "game/parts/screen_names.h"
#include "support/result.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const std::string& line : log.lines()) {
        if (line.starts_with("error: ")) {
            errors.push_back(line);
        }
    }
    return errors;
}

// Every screen of the game built as a start builds it, for a new player, with and without the developer's panel:
// the start up, "Init", the board, the island, the board again and, with the panel, the board rebuilt on content
// read again. Not one part may miss what it needs, spawn a template no part made or leave a button unbound.
class EveryScreen : public ::testing::TestWithParam<bool> {
protected:
    ~EveryScreen() override { fs::remove_all(data_); }

    const fs::path data_ = fs::temp_directory_path() / ("tumblo-every-screen-" + std::to_string(::getpid()));
};

TEST_P(EveryScreen, builds_whole_with_not_one_error_line) {
    const bool debug = GetParam();
    fs::remove_all(data_);
    const engine::LogCapture log;
    AppOptions options;
    options.dataDir = data_;
    options.seed = 5;
    options.debug = debug;
    auto created = GameApp::Create(options, std::make_unique<engine::FakeClock>());
    ASSERT_TRUE(Succeeded(created));
    GameApp& app = **created;
    engine::Engine& engine = app.engine();
    app.Start();
    ASSERT_EQ(engine.screen()->name(), kInitScreen);
    engine.RunFrames(2);
    ASSERT_EQ(engine.screen()->name(), kBoardScreen);
    // A few drops spawn what the board's parts spawn: balls, their pay-outs, the draw.
    ASSERT_TRUE(Succeeded(app.Press("GdprClose")));
    engine.RunSeconds(1);
    for (float x : {-1.5f, 0.0f, 1.5f, 0.5f, -0.5f}) {
        const std::optional<engine::Vec2> tap = app.BoardTapPoint(x);
        ASSERT_TRUE(tap);
        engine.input().QueuePointer(*tap, true);
        engine.input().QueuePointer(*tap, false);
        engine.RunFrames(1);
        EXPECT_FALSE(app.FindObjects("Ball(Clone)").empty()) << "a ball falls from " << x;
        engine.RunSeconds(1.5);
    }
    for (const char* next : {kIslandScreen, kBoardScreen}) {
        engine.LoadScreen(next);
        engine.RunSeconds(2);
        EXPECT_EQ(engine.screen()->name(), next);
    }
    if (debug) {
        EXPECT_TRUE(Succeeded(app.ReloadContent()));
        engine.RunSeconds(2);
        EXPECT_EQ(engine.screen()->name(), kBoardScreen);
    }
    EXPECT_TRUE(Succeeded(app.screensBuilt()));
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutThePanel, EveryScreen, ::testing::Bool());

} // namespace
} // namespace game
