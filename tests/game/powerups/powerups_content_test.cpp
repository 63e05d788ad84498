/*
 * Checks the loading of the power-up list: the shipped file must be accepted and complete, and a
 * damaged one must give a single precise message. The fault cases take the shipped JSON, spoil one
 * thing in it and hand the text to ParsePowerUpsContent, so whatever else is in the list stays
 * valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/powerups/powerups_content.h"
#include "support/result.h"

namespace game::powerups {
namespace {

using Json = nlohmann::json;

// Parses the raw JSON without the loader, so that a test can still alter it. A file that can't be
// opened leaves the text empty, and the parse then throws.
Json Shipped() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "powerups.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(PowerUpsContent, the_shipped_list_offers_each_of_the_eight_power_ups_with_three_tutorial_ones) {
    auto loaded = LoadPowerUpsContent(TUMBLO_CONTENT_DIR);
    ASSERT_TRUE(Succeeded(loaded));
    const std::vector<PowerUp>& list = (*loaded).powerUps;
    for (std::string_view name : kPowerUpNames) {
        // Exactly one entry per name: a missing name counts 0, a repeated one 2, and an entry of
        // weight 0 is not counted because it would not be offered.
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [name](const PowerUp& p) { return p.name == name && p.probability >= 1; }),
                  1)
            << name;
    }
    // The one-more-number offer waits for three tutorial power-ups taken.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const PowerUp& p) { return p.tuto; }), 3);
}

// One way to spoil the content and the message it must lead to. The line leaves out the file name,
// which the test puts in front.
struct Fault {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
};

class PowerUpsContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PowerUpsContentFaults, stop_with_one_line_naming_the_file_and_the_field) {
    Json content = Shipped();
    GetParam().spoil(content);
    auto result = ParsePowerUpsContent(content.dump());
    ASSERT_FALSE(result.ok());
    // The whole line is compared, so wording, position and field name are all fixed.
    EXPECT_EQ(result.fault().line, std::string("content/powerups.json: ") + GetParam().line);
}

// Positions count from 0, and the shipped list needs at least six entries for these rows. The
// misspelt key is added beside the correct one, so it is reported as unknown and not as a missing
// description.
INSTANTIATE_TEST_SUITE_P(
    PowerUpsContent, PowerUpsContentFaults,
    ::testing::Values(
        Fault{"misspelt_key", [](Json& c) { c["powerUps"][1]["descripton"] = "x"; },
              "powerUps[1].descripton: unknown key"},
        Fault{"unknown_top_key", [](Json& c) { c["powerups"] = Json::array(); }, "powerups: unknown key"},
        Fault{"name_outside_the_table", [](Json& c) { c["powerUps"][0]["name"] = "Slow down"; },
              "powerUps[0].name: expected one of \"Avalanche\", \"Slow Down\", \"Pinballs\", \"Bomb\", \"X2\", "
              "\"Remove Blocks\", \"Bingo Number\", \"Draw Number\""},
        Fault{"negative_weight", [](Json& c) { c["powerUps"][2]["probability"] = -1; },
              "powerUps[2].probability: expected a whole number >= 0"},
        Fault{"weights_adding_up_to_zero",
              [](Json& c) {
                  // Each 0 is allowed by itself; only the sum breaks the rule, so the message
                  // names the list and not an entry.
                  for (Json& powerUp : c["powerUps"]) {
                      powerUp["probability"] = 0;
                  }
              },
              "powerUps: expected probabilities that add up to at least 1"},
        Fault{"missing_icon", [](Json& c) { c["powerUps"][3].erase("iconImage"); },
              "powerUps[3].iconImage: expected a value (missing)"},
        Fault{"tutorial_flag_as_text", [](Json& c) { c["powerUps"][4]["tuto"] = "yes"; },
              "powerUps[4].tuto: expected true or false"},
        Fault{"entry_not_an_object", [](Json& c) { c["powerUps"][5] = "Bomb"; }, "powerUps[5]: expected an object"},
        Fault{"empty_list", [](Json& c) { c["powerUps"] = Json::array(); },
              "powerUps: expected a list of at least 1 entries"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

TEST(PowerUpsContent, a_file_that_is_no_json_object_is_one_line) {
    auto result = ParsePowerUpsContent("[1, 2");
    ASSERT_FALSE(result.ok());
    // Only the beginning is fixed, which leaves room for further detail after it.
    EXPECT_TRUE(result.fault().line.starts_with("content/powerups.json: expected a JSON object"))
        << result.fault().line;
}

} // namespace
} // namespace game::powerups
