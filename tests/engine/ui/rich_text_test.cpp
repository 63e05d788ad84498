/*
 * Feeds marked-up strings to ParseRichText and compares the runs it returns, each a text with an
 * optional colour and a bold flag.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(RichText, splits_text_at_colour_and_bold_tags) {
    const Color red = Color::Hex(0xff0000);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A colour may carry two more hex digits for alpha: 80 is 128, hence 128 / 255. Untagged text
    // between two tags is a run of its own, even a single space, and empty input gives no runs.
    const Case cases[] = {
        {"plain 1,250", {{"plain 1,250", std::nullopt, false}}},
        {"3<color=#FF0000>/15</color>", {{"3", std::nullopt, false}, {"/15", red, false}}},
        {"<b>x2</b> <color=#ff000080>half</color>",
         {{"x2", std::nullopt, true}, {" ", std::nullopt, false}, {"half", Color::Hex(0xff0000, 128 / 255.0f), false}}},
        // What is not one of our tags stays as written.
        {"a <i>b</i> </b><color=red>c", {{"a <i>b</i> </b><color=red>c", std::nullopt, false}}},
        {"<color=#FF0000>open", {{"open", red, false}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text), c.runs);
    }
}

} // namespace
