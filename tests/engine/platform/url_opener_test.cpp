/*
 * Checks two openers for addresses: one keeps a list and starts nothing, the other runs xdg-open.
 * To test the second without a browser, the fixture puts a small shell script named xdg-open first
 * on PATH, which notes its arguments in a file. The script runs as a process of its own, so the
 * tests poll for its effects with a time limit. PATH belongs to the whole process and is put back
 * after each test.
 */
#include "engine/platform/url_opener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::platform::RecordingUrlOpener;
using engine::platform::SystemUrlOpener;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

TEST(UrlOpener, headless_records_in_order_and_opens_nothing) {
    RecordingUrlOpener opener;
    engine::LogCapture log;
    opener.Open("https://www.example.com/privacy-policy/");
    opener.Open("mailto:support@example.com?subject=Hi%20there");
    EXPECT_THAT(opener.opened(), ElementsAre("https://www.example.com/privacy-policy/",
                                             "mailto:support@example.com?subject=Hi%20there"));
    EXPECT_TRUE(log.Contains("recorded, not opened"));
}

TEST(UrlOpener, malformed_addresses_are_refused) {
    RecordingUrlOpener opener;
    engine::LogCapture log;
    // --help would reach xdg-open as an option, and the last two hold control characters, a line
    // break and 0x7f. Four addresses go in and four log lines come out, one for a refusal.
    for (const char* url : {"", "--help", "https://example.com/\nsecond-line", "https://example.com/\x7f"}) {
        opener.Open(url);
    }
    EXPECT_THAT(opener.opened(), IsEmpty());
    EXPECT_EQ(log.lines().size(), 4u);
}

// The window build hands the address to xdg-open as one argument; a stand-in xdg-open on PATH writes down what it got.
class SystemUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bin_ = fs::temp_directory_path() / ("tumblo-xdg-" + std::to_string(::getpid()));
        fs::create_directories(bin_);
        const fs::path script = bin_ / "xdg-open";
        // The script writes to got.tmp and renames it to got, so a test that sees got finds the
        // whole note in it: the argument count, then the first argument.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (bin_ / "got.tmp").string()
                              << "' && mv '" << (bin_ / "got.tmp").string() << "' '" << Got().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(bin_);
    }

    fs::path Got() const { return bin_ / "got"; }

    // The opener runs on its own; wait (bounded) for its note.
    std::string WaitForNote() const {
        // 1,000 rounds of 10 ms give up after about 10 seconds; a note that never came then reads
        // as an empty string and fails the comparison instead of hanging the run.
        for (int i = 0; i < 1000 && !fs::exists(Got()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(Got());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path bin_;
    std::string oldPath_;
};

TEST_F(SystemUrlOpenerTest, address_reaches_xdg_open_as_one_untouched_argument) {
    // A shell would expand or split this at several places; $(touch x) would even leave a file x
    // in the working directory, which the last check looks for.
    const std::string url = "https://example.com/a?b=1&c=$(touch x);echo 'q' \"r\" `id` *";
    {
        SystemUrlOpener opener;
        opener.Open(url);
    }
    EXPECT_EQ(WaitForNote(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("x"));
}

// A browser or a mail app that complains on its standard error: its lines go to the log, not to the game's console,
// the last one too, though no line break ends it.
TEST_F(SystemUrlOpenerTest, what_the_opener_writes_to_its_standard_error_goes_to_the_log) {
    // Rewriting the script keeps the execute permission that SetUp gave it.
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf 'Gtk-Message: no module\\nbrowser: %s\\nlast' \"$1\" >&2\n";
    engine::LogCapture log;
    ::testing::internal::CaptureStderr();
    {
        SystemUrlOpener opener;
        opener.Open("https://example.com/");
        for (int i = 0; i < 1000 && !log.Contains("url opener: last"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            opener.Update();
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log.Contains("url opener: Gtk-Message: no module"));
    EXPECT_TRUE(log.Contains("url opener: browser: https://example.com/"));
}

TEST_F(SystemUrlOpenerTest, a_missing_xdg_open_gives_a_warning) {
    ::setenv("PATH", bin_.string().c_str(), 1);
    // PATH now names this folder alone, so with the script gone no other xdg-open on the machine
    // can be found.
    fs::remove(bin_ / "xdg-open");
    engine::LogCapture log;
    SystemUrlOpener opener;
    opener.Open("https://example.com/");
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

} // namespace
