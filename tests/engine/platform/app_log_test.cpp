/*
 * Checks where log lines go while an AppLog lives: to a file in its data folder, to the console,
 * or to the console alone when the file cannot be used. Log is called statically, so the scope
 * around an AppLog decides which lines it gets. Tests capture stderr before that scope opens and
 * read the files after it closes, each in a temporary folder of its own.
 */
#include "engine/platform/app_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using engine::Log;
using engine::platform::AppLog;
using engine::platform::DataFolder;
using ::testing::ElementsAre;
using ::testing::StartsWith;
namespace fs = std::filesystem;

class AppLogTest : public ::testing::Test {
protected:
    AppLogTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-log-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in the string itself, so the pattern is
        // the folder's path only once the call has succeeded.
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~AppLogTest() override { fs::remove_all(folder_); }

    fs::path File(const char* name = AppLog::kFileName) const { return folder_ / name; }
    std::vector<std::string> Lines(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // One line of each level while an app's log lives; returns what the console showed.
    std::string LogEachLevel(bool verbose) {
        ::testing::internal::CaptureStderr();
        {
            // Nothing uses the variable, but it needs a name: an unnamed temporary would be gone
            // before the first line is logged.
            const AppLog log(DataFolder(folder_), "tumblo-test", verbose);
            Log::Debug("social network: init");
            Log::Info("screenshot saved: a.png");
            Log::Warning("art not found: b.svg");
            Log::Error("cannot open the window");
        }
        // Logged once the AppLog is gone: it must still reach the console, but no longer the file.
        Log::Info("after the app's log");
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path folder_;
};

TEST_F(AppLogTest, the_file_takes_every_line_and_the_console_what_a_player_or_developer_needs) {
    EXPECT_EQ(LogEachLevel(false),
              "screenshot saved: a.png\nwarning: art not found: b.svg\nerror: cannot open the window\n"
              "after the app's log\n");
    // ElementsAre matches the whole list, so an extra line fails too, such as the one logged after
    // the scope.
    EXPECT_THAT(Lines(File()),
                ElementsAre(StartsWith("=== tumblo-test started "), "social network: init", "screenshot saved: a.png",
                            "warning: art not found: b.svg", "error: cannot open the window"));
}

TEST_F(AppLogTest, verbose_shows_the_debug_lines_on_the_console_too) {
    EXPECT_EQ(LogEachLevel(true), "social network: init\nscreenshot saved: a.png\nwarning: art not found: b.svg\n"
                                  "error: cannot open the window\nafter the app's log\n");
}

TEST_F(AppLogTest, without_an_app_log_the_console_drops_debug_lines_and_no_file_is_written) {
    ::testing::internal::CaptureStderr();
    Log::Debug("attribution: connect (instance 1)");
    Log::Info("shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown\n");
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(AppLogTest, each_run_is_appended_after_the_one_before) {
    for (const char* line : {"first run", "second run"}) {
        // Made anew in each pass, so the second log finds the first one's file already there.
        // Emptying it on opening would leave only the last two lines.
        const AppLog log(DataFolder(folder_), "tumblo-test", false);
        Log::Debug(line);
    }
    EXPECT_THAT(Lines(File()),
                ElementsAre(StartsWith("=== tumblo-test"), "first run", StartsWith("=== tumblo-test"), "second run"));
}

TEST_F(AppLogTest, a_full_file_moves_aside_and_the_latest_lines_are_kept) {
    const std::string filler(99, 'x');
    // Each line takes at least 101 bytes: its number, 99 x's and the line break. One line for
    // every 100 bytes of the limit, and half as many again, therefore overfills one file; a limit
    // of 1,000,000 would give 15,000 lines.
    const int count = static_cast<int>(AppLog::kFileLimit / 100) * 3 / 2;
    {
        const AppLog log(DataFolder(folder_), "tumblo-test", false);
        for (int i = 0; i < count; ++i) {
            Log::Debug(std::to_string(i) + filler);
        }
    }
    EXPECT_LE(fs::file_size(File()), AppLog::kFileLimit);
    EXPECT_LE(fs::file_size(File("tumblo.log.old")), AppLog::kFileLimit);
    const auto current = Lines(File());
    const auto old = Lines(File("tumblo.log.old"));
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(current.back(), std::to_string(count - 1) + filler);
    // Nothing is lost where the file moved aside.
    EXPECT_EQ(std::stoi(old.back()) + 1, std::stoi(current.front()));
}

TEST_F(AppLogTest, a_link_planted_at_the_log_name_is_not_followed) {
    const fs::path target = folder_ / "elsewhere.txt";
    std::ofstream(target) << "kept\n";
    // The link is in place before the log opens. Following it would add the heading to the target,
    // which must still hold its one line.
    fs::create_symlink(target, File());
    ::testing::internal::CaptureStderr();
    {
        const AppLog log(DataFolder(folder_), "tumblo-test", false);
        Log::Info("a line");
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(Lines(target), ElementsAre("kept"));
    // Only the start and the end are compared, which leaves the reason in between open. The end
    // also shows that the line logged afterwards still reached the console.
    EXPECT_THAT(console, StartsWith("warning: cannot write the log file "));
    EXPECT_THAT(console, ::testing::EndsWith("; log lines go to the console only\na line\n"));
}

// A named pipe at the log's name would hold the app's start until someone read it.
TEST_F(AppLogTest, a_pipe_at_the_log_name_is_refused_at_once) {
    // Nobody ever reads this pipe, so an open that waits for a reader would hang the test here
    // instead of failing a check.
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    {
        const AppLog log(DataFolder(folder_), "tumblo-test", false);
        Log::Info("a line");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: cannot write the log file " + File().string() +
                  ": not a regular file; log lines go to the console only\na line\n");
}

} // namespace
