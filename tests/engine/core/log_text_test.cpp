/*
 * Checks that LogText turns control, non-ASCII and backslash characters into visible escapes and
 * cuts long text.
 */
#include "engine/core/log_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogText, file_text_is_escaped_and_cut_to_stay_one_short_line) {
    // Text of exactly kLogTextBytes stays whole; beyond that the tail gives the full size, 1 << 20
    // = 1048576. The nul is appended separately because a literal would end at it.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"PlayerDataToSave", "PlayerDataToSave"},
        {"", ""},
        {"forged\nerror: all saves lost", "forged\\nerror: all saves lost"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\tcr\rnul" + std::string(1, '\0'), "tab\\tcr\\rnul\\x00"},
        {"a\\nb", "a\\\\nb"}, // a backslash in the name cannot pass for an escape
        {"caf\xc3\xa9\x7f", "caf\\xc3\\xa9\\x7f"},
        {std::string(kLogTextBytes, 'x'), std::string(kLogTextBytes, 'x')},
        {std::string(1 << 20, 'x'), std::string(kLogTextBytes, 'x') + "... (1048576 bytes)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogText(c.text), c.shown);
    }
}

} // namespace
} // namespace engine
