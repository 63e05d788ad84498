/*
 * Checks the tuning values that GameData takes from its asset, its pending rewarded action and its
 * single shared instance. Parsing lays the named values over those already held, and a fault
 * leaves the object as it was. The fixture gives each test a new GameData, so values set in one do
 * not reach the next.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/game_data.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    GameData gameData;
};

TEST_F(GameDataTest, shipped_asset_is_good) {
    EXPECT_TRUE(Succeeded(gameData.LoadTuning(TUMBLO_CONTENT_DIR)));
    EXPECT_FALSE(gameData.SoftCurrencyFloors().empty());
    EXPECT_EQ(gameData.TutoTotalSteps(), 6);
}

TEST_F(GameDataTest, asset_overrides_only_the_values_it_names) {
    ASSERT_TRUE(
        Succeeded(gameData.ParseTuning(R"({"ballsRefill": 35, "bingoTubeSpeed": 3.5, "ballsFloors": [5, 5, 9]})")));
    // Floors may repeat but not fall, so 5, 5, 9 is accepted. The last two checks read values the
    // text does not name, which keep their defaults of 60 and 100.
    EXPECT_EQ(gameData.BallsRefill(), 35);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 3.5f);
    EXPECT_EQ(gameData.BallsFloors(), (std::vector<int32_t>{5, 5, 9}));
    EXPECT_EQ(gameData.BallsCoolDown(), 60);
    EXPECT_EQ(gameData.FirstBuildingPrice(), 100);
}

TEST_F(GameDataTest, bad_asset_gives_its_one_line_and_changes_nothing) {
    // Each floor has the one before it as its minimum, hence ">= 100" for the 50. 3000000000 does
    // not fit 32 bits. 1e40 fits a double but not a float and is a fault of its field; 1e400 fits
    // neither and fails the whole text.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"({"ballsRefill": -1})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": 2.5})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": "20"})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": 3000000000})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": 18446744073709551615})", "ballsRefill: expected a whole number >= 0"},
        {R"({"bingoTubeSpeed": -2})", "bingoTubeSpeed: expected a number >= 0"},
        {R"({"gridRewardsActiveTimer": 1e40})", "gridRewardsActiveTimer: expected a number"},
        {R"({"gridRewardsActiveTimer": 1e400})", "expected a JSON object (a number beyond range)"},
        {R"({"softCurrencyFloors": [100, 50]})", "softCurrencyFloors[1]: expected a whole number >= 100"},
        {R"({"hardCurrencyFloors": 5})", "hardCurrencyFloors: expected a list"},
        {R"({"ballsRefil": 20})", "ballsRefil: unknown key"},
        {R"({"adReady": true})", "adReady: unknown key"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"ballsRefill": 20,})", "expected a JSON object (not valid JSON at line 1, column 20)"},
    };
    for (const auto& c : cases) {
        // 33 differs from the values in the cases, so a partly applied text would show in the
        // checks below.
        ASSERT_TRUE(Succeeded(gameData.ParseTuning(R"({"ballsRefill": 33})")));
        EXPECT_EQ(gameData.ParseTuning(c.text).fault().line, std::string("content/gamedata.json: ") + c.line) << c.text;
        EXPECT_EQ(gameData.BallsRefill(), 33) << c.text;
        // The falling list has a good first entry, 100; not even that may be kept.
        EXPECT_TRUE(gameData.SoftCurrencyFloors().empty()) << c.text;
    }
}

TEST_F(GameDataTest, missing_asset_is_named_within_the_content_folder) {
    Testing::TempFolder folder;
    // The folder is empty, and the message gives the name within the content folder instead of the
    // temporary path.
    EXPECT_EQ(gameData.LoadTuning(folder.path()).fault().line, "content/gamedata.json: cannot be read");
}

TEST_F(GameDataTest, normal_tube_speed_is_always_two_whatever_the_asset_said) {
    ASSERT_TRUE(Succeeded(gameData.ParseTuning(R"({"bingoTubeSpeed": 3.0})")));
    // Switching off gives 1, and switching on again gives 2, not the 3 the asset had set.
    gameData.BingoTubeNormalSpeed(false);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 1.0f);
    gameData.BingoTubeNormalSpeed(true);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 2.0f);
}

TEST_F(GameDataTest, a_pending_rewarded_action_shows_in_the_state_view_until_cleared) {
    gameData.SetRewaredAction([] {}, "PowerUp");
    // The state view shows just whether an action is waiting, as true or false; its type turns
    // null once cleared.
    EXPECT_EQ(gameData.ToJson()["rewardedAction"], true);
    EXPECT_EQ(gameData.ToJson()["rewardedType"], "PowerUp");
    gameData.SetRewaredAction(nullptr, std::nullopt);
    EXPECT_FALSE(gameData.RewardedAction());
    EXPECT_EQ(gameData.ToJson()["rewardedAction"], false);
    EXPECT_TRUE(gameData.ToJson()["rewardedType"].is_null());
}

// A plain TEST, because the fixture's own GameData would already be the instance.
TEST(GameDataInstance, is_none_until_one_exists_and_none_again_when_it_is_gone) {
    EXPECT_EQ(GameData::Instance(), nullptr);
    {
        GameData first;
        GameData second;
        // The first object stays the instance while a second one exists.
        EXPECT_EQ(GameData::Instance(), &first);
        EXPECT_EQ(GameData::Instance(), &first);
    }
    EXPECT_EQ(GameData::Instance(), nullptr);
    // After the earlier ones are gone, a new object can take the place.
    GameData later;
    EXPECT_EQ(GameData::Instance(), &later);
}

} // namespace
} // namespace Data
