/*
 * Runs a whole game on a private copy of the content folder, changes files in that copy and calls
 * ReloadContent while the game is up. A reload that works shows as a different screen object under
 * the same name, with the new values in the contents and the tuning data. One that fails gives a
 * fault line naming the file and leaves the screen object in place. The tests tell the two apart
 * by the screen's address, taken before the reload and compared two frames after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "game/app/game_app.h"
#include "game/board/board_content.h"
#include "support/result.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// A game started with --debug on a copy of the shipped content that the test edits as a designer would.
class ContentReload : public ::testing::Test {
protected:
    ContentReload() {
        // A run that died before its destructor can leave this folder behind, and the copy below
        // has no overwrite option, so it would throw on files already there.
        fs::remove_all(root_);
        fs::create_directories(content_);
        fs::copy(TUMBLO_CONTENT_DIR, content_, fs::copy_options::recursive);
        fs::create_directories(data_);
        AppOptions options;
        options.dataDir = data_;
        options.contentDir = content_;
        options.seed = 3;
        options.debug = true;
        auto created = GameApp::Create(options, std::make_unique<engine::FakeClock>());
        EXPECT_TRUE(Succeeded(created));
        app_ = *std::move(created);
        app_->Start();
        app_->engine().RunFrames(3);
    }
    ~ContentReload() override {
        // The game goes first, while its data and content folders still exist.
        app_.reset();
        fs::remove_all(root_);
    }
    // Replaces the first occurrence of `from` in a content file.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(content_ / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string edited = text.str();
        const auto at = edited.find(from);
        // A missing `from` fails the test but returns from Edit alone: the file stays as it was
        // and the test body goes on.
        ASSERT_NE(at, std::string::npos) << from;
        edited.replace(at, from.size(), to);
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before a reload reads it.
        std::ofstream(content_ / file) << edited;
    }

    // Declared before the two paths built from it; the process id keeps test processes running
    // side by side apart.
    const fs::path root_ = fs::temp_directory_path() / ("tumblo-reload-" + std::to_string(::getpid()));
    const fs::path content_ = root_ / "content";
    const fs::path data_ = root_ / "data";
    std::unique_ptr<GameApp> app_;
};

TEST_F(ContentReload, an_edited_board_and_tuning_come_into_the_running_game_on_a_new_screen) {
    ASSERT_EQ(app_->engine().screen()->name(), "Tumblo");
    const engine::Screen* before = app_->engine().screen();
    const float spawnY = app_->contents().Find(board::kBoardContent)->spawnY;
    Edit("board.json", "\"spawnY\": 2.45", "\"spawnY\": 2.2");
    Edit("gamedata.json", "\"numberReward\": 2", "\"numberReward\": 7");
    EXPECT_TRUE(Succeeded(app_->ReloadContent()));
    app_->engine().RunFrames(2);
    EXPECT_NE(app_->engine().screen(), before) << "the board is built again";
    EXPECT_EQ(app_->engine().screen()->name(), "Tumblo");
    EXPECT_NE(app_->contents().Find(board::kBoardContent)->spawnY, spawnY);
    EXPECT_EQ(app_->gameData().NumberReward(), 7);
}

TEST_F(ContentReload, a_bad_file_keeps_the_running_game_and_gives_its_one_line) {
    const engine::Screen* before = app_->engine().screen();
    const float spawnY = app_->contents().Find(board::kBoardContent)->spawnY;
    // `"spawnY": 2.45` becomes `"spawnY": "high", "was": 2.45`: still well-formed JSON, but with
    // text in place of the number.
    Edit("board.json", "\"spawnY\": ", "\"spawnY\": \"high\", \"was\": ");
    const auto reloaded = app_->ReloadContent();
    ASSERT_FALSE(reloaded.ok());
    EXPECT_EQ(reloaded.fault().line.rfind("content/board.json: ", 0), 0u) << reloaded.fault().line;
    // Gives a screen change time to happen, so the same address afterwards shows there was none.
    app_->engine().RunFrames(2);
    EXPECT_EQ(app_->engine().screen(), before);
    EXPECT_EQ(app_->contents().Find(board::kBoardContent)->spawnY, spawnY);
}

// A named pipe in place of a content file or a layout would hold the running game at its opening for ever: the
// reload gives the file's one line at once, and the game plays on.
TEST_F(ContentReload, a_pipe_in_place_of_a_file_gives_its_one_line_at_once) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"board.json", "content/board.json: cannot be read"},
        {"ui/hud.json", "content/ui/hud.json: cannot be read"},
    };
    for (const auto& c : cases) {
        const fs::path file = content_ / c.file;
        // Kept outside the content folder.
        const fs::path kept = root_ / "kept";
        fs::rename(file, kept);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        const engine::Screen* before = app_->engine().screen();
        EXPECT_EQ(app_->ReloadContent().fault().line, c.line);
        app_->engine().RunFrames(2);
        EXPECT_EQ(app_->engine().screen(), before) << c.file;
        // Restored so that the next case has just one bad file.
        fs::remove(file);
        fs::rename(kept, file);
    }
}

} // namespace
} // namespace game
