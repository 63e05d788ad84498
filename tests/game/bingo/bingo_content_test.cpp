/*
 * Checks that the shipped bingo content loads, and that a bad field is refused with a message
 * naming the file, the field and often what was expected. Each bad input is the shipped text with
 * one small edit made in memory, so the rest of it stays valid and the message can only come from
 * the edit. The shipped file itself is never written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "game/bingo/bingo_content.h"
#include "support/result.h"

namespace game::bingo {
namespace {

// A file that can't be opened yields an empty text, which then shows up as a failed search in the
// test that edits it.
std::string ShippedText() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "bingo.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BingoContent, shipped_file_is_good) {
    auto loaded = LoadBingoContent(TUMBLO_CONTENT_DIR);
    ASSERT_TRUE(Succeeded(loaded));
    const BingoContent& content = (*loaded);
    // Index 4 is the last of the five column pictures, so the whole list has been read.
    EXPECT_EQ(content.drawBall.sprites[4], "bingo/draw_ball_o");
    EXPECT_FALSE(content.starExplosionBingo.empty());
}

TEST(BingoContent, a_bad_field_is_named_with_what_was_expected) {
    struct Case {
        const char* replace;
        const char* with;
        const char* message;
    };
    const Case cases[] = {
        {R"("size": [1.12, 1.79])", R"("size": [1.12, 0])",
         "content/bingo.json: tube.size: expected a width and a height > 0"},
        {R"(, "bingo/draw_ball_o"])", "]",
         "content/bingo.json: drawBall.sprites: expected five pictures, one per card column"},
        {R"("textColor": "#333333")", R"("textColor": "grey")", "content/bingo.json: drawBall.textColor"},
        {R"("preset": "stars", "sprite": "bingo/star", "burst": 14)", R"("preset": "sparks", "burst": 14)",
         "content/bingo.json: starExplosionNumber[0].preset: expected one of"},
        {R"("confettiScale": 228)", R"("confettiScale": -1)", "content/bingo.json: celebration.confettiScale"},
        {R"("panel": {)", R"("panel": {"middle": 4, )", "content/bingo.json: panel.middle: unknown key"},
        {R"("rewardIconSize": 0.2)", R"("rewardIconSize": 0.2, "rewardIcon": 1)",
         "content/bingo.json: card.rewardIcon: unknown key"},
        {R"("direction": 90, "spread": 360})", R"("direction": 90, "spred": 360})",
         "content/bingo.json: starExplosionNumber[0].spred: unknown key"},
        {R"("oneMoreIcon")", R"("oneMoreIcons")", "content/bingo.json: oneMoreIcons: unknown key"},
    };
    for (const Case& c : cases) {
        std::string text = ShippedText();
        // The text to replace must match the shipped file to the letter, spaces included. Only its
        // first occurrence is changed, which is why messages about explosions name entry [0].
        const auto at = text.find(c.replace);
        ASSERT_NE(at, std::string::npos) << c.replace;
        text.replace(at, std::string(c.replace).size(), c.with);
        auto loaded = ParseBingoContent(text);
        ASSERT_FALSE(loaded.ok()) << c.replace;
        // rfind from position 0 tests for a beginning: the message may go on after the expected
        // words.
        EXPECT_EQ(loaded.fault().line.rfind(c.message, 0), 0u) << loaded.fault().line;
    }
    EXPECT_EQ(ParseBingoContent("[1]").fault().line, "content/bingo.json: expected a JSON object");
}

} // namespace
} // namespace game::bingo
