/*
 * Checks that the shipped board file loads and agrees with itself, and that a spoiled copy of it
 * is refused with one precise line. The fault cases read the shipped JSON as a tree, change one
 * detail, turn it back into text and hand it to ParseBoardContent. Because they start from the
 * shipped file, some expected messages depend on its numbers, such as its 46 cone slots. Changing
 * the quotas or rows in board.json therefore means updating those cases as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/board/board_content.h"
#include "game/data/reward_kinds.h"
#include "support/result.h"

namespace game::board {
namespace {

using Json = nlohmann::json;

// Reads the raw JSON without the board loader, so that a case can edit it before any check runs. A
// file that cannot be opened leaves the text empty, and Json::parse then throws.
Json ShippedBoard() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "board.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Meant for boards that must be refused, as it goes straight to the fault without looking for a
// parsed board.
std::string FaultOf(const Json& board) {
    return ParseBoardContent(board.dump()).fault().line;
}

TEST(BoardContent, shipped_board_loads_with_slots_matching_the_quotas) {
    auto result = LoadBoardContent(TUMBLO_CONTENT_DIR);
    ASSERT_TRUE(Succeeded(result));
    const BoardContent& board = (*result);
    int quotas = 0;
    for (const ConeKindContent& kind : board.cones.kinds) {
        quotas += kind.cone.probability;
    }
    // Each cone kind brings as many cones as its quota, so the quotas have to add up to the slots
    // laid out by the rows. The position list must have the same length.
    EXPECT_EQ(board.cones.slotCount(), quotas);
    EXPECT_EQ(board.cones.SlotPositions().size(), static_cast<size_t>(quotas));
    EXPECT_FALSE(board.rewards.empty());
    EXPECT_EQ(board.floor.name, "Floor");
}

TEST(BoardContent, shipped_reward_table_has_every_reward_kind) {
    const BoardContent board = *LoadBoardContent(TUMBLO_CONTENT_DIR);
    // Walks the enum by value, which relies on the kinds being numbered from 0 without gaps and on
    // SoftToHard being the last. A kind added after it needs a new upper bound here.
    for (int type = 0; type <= static_cast<int>(Data::RewardType::SoftToHard); ++type) {
        EXPECT_TRUE(
            std::any_of(board.rewards.begin(), board.rewards.end(),
                        [type](const rewards::Reward& reward) { return static_cast<int>(reward.rewardType) == type; }))
            << "no reward of kind " << type;
    }
}

// One way to break the board: `what` becomes the test's name, `spoil` edits a new copy of the
// shipped JSON, and `line` is the start of the expected message after the file name.
struct Fault {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
};

class BoardContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(BoardContentFaults, stop_with_one_line_naming_the_file_and_the_field) {
    Json board = ShippedBoard();
    GetParam().spoil(board);
    const std::string fault = FaultOf(board);
    // rfind with position 0 can only match at the very start, so this is a prefix test. Entries
    // may thus leave out the tail of a message, such as the "(found ...)" part.
    EXPECT_EQ(fault.rfind(std::string("content/board.json: ") + GetParam().line, 0), 0u) << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos);
}

// The names come from `what`, so each must be unique and consist of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    BoardContent, BoardContentFaults,
    ::testing::Values(
        Fault{"kinds_out_of_order", [](Json& b) { std::swap(b["cones"]["kinds"][1], b["cones"]["kinds"][2]); },
              "cones.kinds[1].coneType: expected \"HardCurrency\""},
        Fault{"three_kinds", [](Json& b) { b["cones"]["kinds"].erase(3); },
              "cones.kinds: expected the four cone kinds"},
        Fault{"slot_count_differs_from_the_quotas",
              [](Json& b) {
                  // The rows still give 46 slots while the quotas now add up to 47, and the
                  // message names the sum of the quotas as the expected count.
                  b["cones"]["kinds"][3]["probability"] = b["cones"]["kinds"][3]["probability"].get<int>() + 1;
              },
              "cones.rows: expected 47 slots in all"},
        Fault{"fewer_soft_slots_than_blocks",
              [](Json& b) {
                  b["cones"]["kinds"][2]["probability"] = 40;
                  b["cones"]["kinds"][0]["probability"] = 3;
                  // The last kind takes what is left of 46, so the total still matches the rows.
                  // Otherwise the slot count would be at fault as well, and the case could not
                  // single out the soft quota of 3 against 40 blocks.
                  b["cones"]["kinds"][3]["probability"] =
                      46 - 40 - 3 - b["cones"]["kinds"][1]["probability"].get<int>();
              },
              "cones.kinds[0].probability: expected at least the Block quota (40)"},
        Fault{"negative_quota", [](Json& b) { b["cones"]["kinds"][1]["probability"] = -1; },
              "cones.kinds[1].probability: expected a whole number >= 0"},
        Fault{"empty_reward_table", [](Json& b) { b["rewards"] = Json::array(); },
              "rewards: expected a list of at least 1 entries"},
        Fault{"negative_bucket_weight", [](Json& b) { b["rewards"][2]["bucketProbability"] = -3; },
              "rewards[2].bucketProbability: expected a whole number >= 0"},
        Fault{"negative_card_weight", [](Json& b) { b["rewards"][0]["gridProbability"] = -1; },
              "rewards[0].gridProbability: expected a whole number >= 0"},
        Fault{"unknown_reward_kind", [](Json& b) { b["rewards"][1]["rewardType"] = "Gold"; },
              "rewards[1].rewardType: expected a reward kind"},
        Fault{"fruit_reward_without_fruit", [](Json& b) { b["rewards"][0]["rewardType"] = "Fruit"; },
              "rewards[0].fruitType: expected a fruit for a Fruit reward"},
        Fault{"renamed_soft_template", [](Json& b) { b["cones"]["kinds"][0]["template"] = "Coin"; },
              "cones.kinds[0].template: expected \"SoftCurrencyCone\""},
        Fault{"missing_floor", [](Json& b) { b.erase("floor"); }, "floor: expected a value (missing)"},
        Fault{"misspelt_top_key", [](Json& b) { b["gravty"] = -9.81; }, "gravty: unknown key"},
        Fault{"misspelt_cone_key", [](Json& b) { b["cones"]["kinds"][2]["probabilty"] = 5; },
              "cones.kinds[2].probabilty: unknown key"},
        Fault{"misspelt_row_key", [](Json& b) { b["cones"]["rows"][3]["cont"] = 6; },
              "cones.rows[3].cont: unknown key"},
        Fault{"misspelt_wall_key", [](Json& b) { b["walls"][1]["sprit"] = "x"; }, "walls[1].sprit: unknown key"},
        Fault{"misspelt_shape_key", [](Json& b) { b["buckets"]["shape"]["scal"] = 1; },
              "buckets.shape.scal: unknown key"},
        Fault{"misspelt_reward_key", [](Json& b) { b["rewards"][0]["amout"] = 1; }, "rewards[0].amout: unknown key"},
        Fault{"bucket_x_beyond_a_float", [](Json& b) { b["buckets"]["xs"][2] = 1e39; },
              "buckets.xs[2]: expected a number"},
        Fault{"outline_corner_not_a_point", [](Json& b) { b["buckets"]["dividers"][0]["points"][1] = "0, 0"; },
              "buckets.dividers[0].points[1]: expected a point [x, y]"},
        Fault{"row_not_an_object", [](Json& b) { b["cones"]["rows"][0] = 7; }, "cones.rows[0]: expected an object"},
        Fault{"slot_counts_beyond_32_bits",
              [](Json& b) {
                  // Two rows at the 32-bit maximum make 4294967294, and the other rows add 33,
                  // giving the 4294967327 in the message. A 32-bit sum could not hold that value,
                  // so the exact number proves that the total is added up in a wider type.
                  b["cones"]["rows"][0]["count"] = 2147483647;
                  b["cones"]["rows"][1]["count"] = 2147483647;
              },
              "cones.rows: expected 46 slots in all, the sum of the kinds' quotas (found 4294967327)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(BoardContent, unreadable_or_malformed_file_names_the_file) {
    // The message keeps the fixed name content/board.json and doesn't show the directory that was
    // passed in.
    EXPECT_EQ(LoadBoardContent("/nonexistent").fault().line, "content/board.json: cannot be read");
    // The text breaks off after 13 characters, so the parser reports column 14, where the value
    // should have begun.
    EXPECT_EQ(ParseBoardContent("{ \"gravity\": ").fault().line,
              "content/board.json: expected a JSON object (not valid JSON at line 1, column 14)");
}

} // namespace
} // namespace game::board
