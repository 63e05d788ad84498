/*
 * Checks the shipped list of buildings in two ways: the loaded values must follow the game's
 * progression, and spoilt copies must be refused with an exact message. Shipped gives the raw
 * JSON; each Fault changes one thing in it, and the parser receives the result as text, so no
 * damaged file is ever written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/island/buildings_content.h"
#include "support/result.h"

namespace game::island {
namespace {

using Json = nlohmann::json;

// Reads the file anew on each call, so a case can spoil its copy freely. If the file cannot be
// opened the text is empty and the parse throws, which fails the test.
Json Shipped() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "buildings.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Each currency's prices rise site after site, so the next building is always a further goal.
TEST(BuildingsContent, the_shipped_sites_are_ten_with_prices_rising_in_each_currency_and_periods_growing) {
    auto loaded = LoadBuildingsContent(TUMBLO_CONTENT_DIR);
    ASSERT_TRUE(Succeeded(loaded));
    const std::vector<Building>& sites = (*loaded).buildings;
    ASSERT_EQ(sites.size(), 10u);
    // Indexed by the currency's enum value, so prices may use only the two kinds numbered 0 and 1.
    // Starting from zero also requires the first price to be positive.
    int32_t lastPrice[2] = {0, 0};
    int32_t lastPeriod = 0;
    for (const Building& site : sites) {
        const auto currency = static_cast<size_t>(site.currency);
        EXPECT_GT(site.price, lastPrice[currency]) << site.buildingName;
        // Periods must grow over the whole list, whichever currency a site is priced in.
        EXPECT_GT(site.frequency, lastPeriod) << site.buildingName;
        lastPrice[currency] = site.price;
        lastPeriod = site.frequency;
    }
}

// The text in what becomes part of the test's name, so it may hold only letters, digits and
// underscores. The expected line leaves out the file prefix, which the test adds.
struct Fault {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
};

class BuildingsContentFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(BuildingsContentFaults, stop_with_one_line_naming_the_file_and_the_field) {
    Json content = Shipped();
    GetParam().spoil(content);
    auto result = ParseBuildingsContent(content.dump());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.fault().line, std::string("content/buildings.json: ") + GetParam().line);
}

// The eleventh site is a copy of the first and so valid in itself: only the count can be at fault.
// Too few and too many give different messages.
INSTANTIATE_TEST_SUITE_P(
    BuildingsContent, BuildingsContentFaults,
    ::testing::Values(Fault{"nine_sites", [](Json& c) { c["buildings"].erase(9); },
                            "buildings: expected a list of at least 10 entries"},
                      Fault{"eleven_sites", [](Json& c) { c["buildings"].push_back(c["buildings"][0]); },
                            "buildings: expected a list of exactly 10 buildings"},
                      Fault{"misspelt_key", [](Json& c) { c["buildings"][1]["rewardValeu"] = 3; },
                            "buildings[1].rewardValeu: unknown key"},
                      Fault{"reward_without_icon", [](Json& c) { c["buildings"][2]["rewardType"] = "Keys"; },
                            R"(buildings[2].rewardType: expected one of "SoftCurrency", "HardCurrency", "Balls")"},
                      Fault{"no_period", [](Json& c) { c["buildings"][3]["frequency"] = 0; },
                            "buildings[3].frequency: expected a whole number >= 1"},
                      Fault{"rotor_without_hub", [](Json& c) { c["buildings"][3]["rotor"].erase("hub"); },
                            "buildings[3].rotor.hub: expected a value (missing)"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

} // namespace
} // namespace game::island
