/*
 * Checks the chest list twice over: the shipped file must load and hold usable entries, and
 * spoiled copies of it must be refused with an exact message. Each fault starts from a fresh parse
 * of the shipped file and changes one thing, so the expected line can come from that change alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/chests/chests_content.h"
#include "support/result.h"

namespace game::chests {
namespace {

using Json = nlohmann::json;

// Parses the file directly, without the loader under test. Were the file missing, the text would
// be empty and the parse would throw, failing the test.
Json Shipped() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "chests.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(ChestsContent, the_shipped_sequence_is_long_enough_for_the_last_chest_and_the_one_shown_after_it) {
    auto loaded = LoadChestsContent(TUMBLO_CONTENT_DIR);
    // Must hold before the result is dereferenced below.
    ASSERT_TRUE(Succeeded(loaded));
    const std::vector<Chest>& chests = (*loaded).chests;
    ASSERT_GE(chests.size(), kMinChests);
    for (const Chest& chest : chests) {
        EXPECT_GT(chest.hardAmount, 0);
        EXPECT_FALSE(chest.closedSprite.empty());
        EXPECT_FALSE(chest.openSprite.empty());
    }
}

// what becomes part of the test's name, so it may hold just letters, digits and underscores. line
// leaves out the file name, which the test puts in front.
struct Fault {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
};

class ChestsContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ChestsContentFaults, stop_with_one_line_naming_the_file_and_the_field) {
    Json content = Shipped();
    GetParam().spoil(content);
    auto result = ParseChestsContent(content.dump());
    // fault() is read after this has shown that there is one.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.fault().line, std::string("content/chests.json: ") + GetParam().line);
}

// Indexes in the messages count from 0. The misspelt key is added beside the correct one, so
// nothing is missing and the unknown key is the sole fault.
INSTANTIATE_TEST_SUITE_P(
    ChestsContent, ChestsContentFaults,
    ::testing::Values(Fault{"six_chests",
                            [](Json& c) {
                                // Cuts from the end down to six, one below the minimum, however
                                // many chests are shipped.
                                while (c["chests"].size() > 6) {
                                    c["chests"].erase(c["chests"].size() - 1);
                                }
                            },
                            "chests: expected a list of at least 7 entries"},
                      Fault{"misspelt_key", [](Json& c) { c["chests"][1]["keysRequired"] = 3; },
                            "chests[1].keysRequired: unknown key"},
                      Fault{"no_fruit", [](Json& c) { c["chests"][2]["fruit2Reward"] = "None"; },
                            "chests[2].fruit2Reward: expected a fruit name"},
                      Fault{"unknown_fruit", [](Json& c) { c["chests"][0]["fruit1Reward"] = "Mango"; },
                            "chests[0].fruit1Reward: expected a fruit name"},
                      Fault{"negative_price", [](Json& c) { c["chests"][3]["softRequested"] = -1; },
                            "chests[3].softRequested: expected a whole number >= 0"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

} // namespace
} // namespace game::chests
