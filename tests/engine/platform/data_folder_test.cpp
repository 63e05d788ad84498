/*
 * Checks how the data folder's path is chosen from an option and two environment values, and how
 * the folder is made on disk. The values are passed as plain arguments, so the path tests never
 * touch the real environment. The disk tests work below a temporary folder that is removed before
 * and after each of them.
 */
#include "engine/platform/data_folder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::platform::DataFolder;
namespace fs = std::filesystem;

// One row of inputs and the path they give. A null pointer stands for an unset variable and
// nullopt for no option.
struct Resolution {
    std::optional<fs::path> dataDir;
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
};

class DataFolderResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(DataFolderResolution, follows_option_then_xdg_then_home) {
    const Resolution& c = GetParam();
    EXPECT_EQ(DataFolder::ResolvePath(c.dataDir, c.xdgDataHome, c.home), c.expected);
}

// The option is used as it is, without adding tumblo, but its dots are resolved:
// /srv/play/../save/ gives /srv/save/. Paths compare part by part, so the trailing slash counts.
// An empty option or an empty variable is treated like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolution,
    ::testing::Values(Resolution{fs::path("/srv/play"), "/xdg", "/home/ann", "/srv/play"},
                      Resolution{fs::path("/srv/play/../save/"), nullptr, "/home/ann", "/srv/save/"},
                      Resolution{std::nullopt, "/xdg", "/home/ann", "/xdg/tumblo"},
                      Resolution{std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/tumblo"},
                      Resolution{std::nullopt, "", "/home/ann", "/home/ann/.local/share/tumblo"},
                      // A relative XDG_DATA_HOME is not valid and is ignored.
                      Resolution{std::nullopt, "relative/data", "/home/ann", "/home/ann/.local/share/tumblo"},
                      Resolution{fs::path(""), "/xdg", "/home/ann", "/xdg/tumblo"}));

TEST(DataFolder, relative_option_is_made_absolute) {
    const fs::path resolved = DataFolder::ResolvePath(fs::path("play"), nullptr, "/home/ann");
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_EQ(resolved, fs::current_path() / "play");
}

class DataFolderOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("tumblo-data-folder-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DataFolderOnDisk, created_on_demand_with_its_parents) {
    const DataFolder folder(root_ / "a" / "tumblo");
    // Building a DataFolder only stores the path; EnsureExists makes the directories.
    EXPECT_FALSE(fs::exists(folder.path()));
    EXPECT_TRUE(folder.EnsureExists());
    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_TRUE(folder.EnsureExists()); // already there
    EXPECT_EQ(folder.File("player.sav"), root_ / "a" / "tumblo" / "player.sav");
}

TEST_F(DataFolderOnDisk, a_file_in_the_way_gives_one_error_line) {
    // The parent must exist first, or the stream below could not create the blocking file.
    fs::create_directories(root_);
    std::ofstream(root_ / "tumblo") << "not a folder";
    engine::LogCapture log;
    EXPECT_FALSE(DataFolder(root_ / "tumblo").EnsureExists());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot create the data folder"));
}

} // namespace
