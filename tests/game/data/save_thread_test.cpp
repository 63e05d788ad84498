#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/threads.h"
#include "game/data/save_thread.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class SaveThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (engine::platform::OtherThreads() == 0) {
            GTEST_SKIP() << "no thread beside the frame loop's own (a web page without threads)";
        }
    }
};

// Writes go out one after another in the order handed over; once waited for, the file holds the last.
TEST_F(SaveThreadTest, writes_in_order_and_the_file_holds_the_last_once_waited_for) {
    Testing::TempFolder folder;
    const auto file = folder.path() / "player.sav";
    SaveThread thread;
    for (int i = 0; i < 200; ++i) {
        thread.Write(file, Bytes("state " + std::to_string(i)));
    }
    EXPECT_TRUE(Succeeded(thread.Wait()));
    EXPECT_EQ(Read(file), "state 199");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.sav.tmp"));
}

// A write that fails says why when waited for, naming the file; the next one that works clears it.
TEST_F(SaveThreadTest, a_failed_write_is_told_by_the_wait) {
    Testing::TempFolder folder;
    SaveThread thread;
    thread.Write(folder.path() / "gone" / "player.sav", Bytes("lost"));
    const auto written = thread.Wait();
    ASSERT_FALSE(written.ok());
    const std::string& failure = written.fault().line;
    EXPECT_NE(failure.find("Could not write the save file "), std::string::npos) << failure;
    EXPECT_NE(failure.find("gone"), std::string::npos) << failure;
    thread.Write(folder.path() / "player.sav", Bytes("kept"));
    EXPECT_TRUE(Succeeded(thread.Wait()));
}

// Going away, the thread finishes what it was handed.
TEST_F(SaveThreadTest, what_is_handed_over_is_written_before_it_goes) {
    Testing::TempFolder folder;
    const auto file = folder.path() / "player.sav";
    {
        SaveThread thread;
        thread.Write(file, Bytes("first"));
        thread.Write(file, Bytes("last"));
    }
    EXPECT_EQ(Read(file), "last");
}

} // namespace
} // namespace Data
