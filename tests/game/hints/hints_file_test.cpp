/*
 * Pins how the hints file is read and written. Reading has no failure result: an absent file
 * quietly gives the unseen state, and damaged content gives the same state plus a log line.
 * Writing does report failure through its result.
 */
#include "game/hints/hints_file.h"
#include "support/result.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/game/data/temp_folder.h"

namespace game::hints {
namespace {

TEST(HintsFile, what_is_kept_comes_back_and_a_missing_or_damaged_file_means_not_yet_seen) {
    Data::Testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / kHintsFile;
    struct Case {
        const char* text; // nullptr: no file
        bool seen;
        bool warned;
    };
    // The format is strict: an unknown key beside a valid "powerUp": true spoils the whole file,
    // so that case reads as not seen.
    for (const Case& c : {Case{nullptr, false, false}, Case{R"({"powerUp": true})", true, false},
                          Case{R"({"powerUp": false})", false, false}, Case{"", false, true},
                          Case{"not json", false, true}, Case{"[true]", false, true},
                          Case{R"({"powerUp": "yes"})", false, true}, Case{R"({"powerUp": true, "x": 1})", false, true},
                          Case{"{}", false, true}, Case{"\x01\xff\xfe", false, true}}) {
        // Clears the previous case's file; removing an absent one is no error.
        std::filesystem::remove(file);
        if (c.text != nullptr) {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the read.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        engine::LogCapture log;
        EXPECT_EQ(ReadHintsSeen(file).powerUp, c.seen) << (c.text != nullptr ? c.text : "no file");
        EXPECT_EQ(!log.lines().empty(), c.warned) << (c.text != nullptr ? c.text : "no file");
    }
    // Written whole over a damaged file, and read back.
    ASSERT_TRUE(Succeeded(WriteHintsSeen(file, {true})));
    EXPECT_EQ(ReadHintsSeen(file), HintsSeen{true});
    // A folder in the file's place cannot be read nor written: not seen, and the reason.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    engine::LogCapture log;
    EXPECT_FALSE(ReadHintsSeen(file).powerUp);
    EXPECT_FALSE(WriteHintsSeen(file, {true}).ok());
}

} // namespace
} // namespace game::hints
