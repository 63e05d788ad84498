#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/game_data.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    std::filesystem::path Asset(const std::string& text) {
        const auto path = folder.path() / "gamedata.json";
        std::ofstream(path) << text;
        return path;
    }

    Testing::TempFolder folder;
    GameData gameData;
};

TEST_F(GameDataTest, shipped_asset_is_good) {
    EXPECT_EQ(gameData.LoadFrom(std::string(TUMBLO_CONTENT_DIR) + "/gamedata.json"), std::nullopt);
    EXPECT_FALSE(gameData.SoftCurrencyFloors().empty());
    EXPECT_EQ(gameData.TutoTotalSteps(), 6);
}

TEST_F(GameDataTest, asset_overrides_only_the_values_it_names) {
    ASSERT_EQ(gameData.LoadFrom(Asset(R"({"ballsRefill": 35, "bingoTubeSpeed": 3.5, "ballsFloors": [5, 5, 9]})")),
              std::nullopt);
    EXPECT_EQ(gameData.BallsRefill(), 35);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 3.5f);
    EXPECT_EQ(gameData.BallsFloors(), (std::vector<int32_t>{5, 5, 9}));
    EXPECT_EQ(gameData.BallsCoolDown(), 60);
    EXPECT_EQ(gameData.FirstBuildingPrice(), 100);
}

TEST_F(GameDataTest, bad_asset_names_file_field_and_expectation_and_changes_nothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ballsRefill": -1})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": 2.5})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": "20"})", "ballsRefill: expected a whole number >= 0"},
        {R"({"ballsRefill": 3000000000})", "ballsRefill: expected a whole number >= 0"},
        {R"({"bingoTubeSpeed": -2})", "bingoTubeSpeed: expected a number >= 0"},
        {R"({"gridRewardsActiveTimer": 1e40})", "gridRewardsActiveTimer: expected a number within the range"},
        {R"({"softCurrencyFloors": [100, 50]})", "softCurrencyFloors[1]: expected a whole number >= 100"},
        {R"({"hardCurrencyFloors": 5})", "hardCurrencyFloors: expected an ascending array"},
        {R"({"ballsRefil": 20})", "ballsRefil: unknown field"},
        {R"({"adReady": true})", "adReady: unknown field"},
        {R"([1, 2])", "expected one JSON object"},
        {R"({"ballsRefill": 20,})", "expected one JSON object"},
    };
    for (const auto& c : cases) {
        const auto path = Asset(R"({"ballsRefill": 33})");
        ASSERT_EQ(gameData.LoadFrom(path), std::nullopt);
        const auto error = gameData.LoadFrom(Asset(c.text));
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->rfind(path.string() + ": ", 0), 0u) << *error;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos);
        EXPECT_EQ(gameData.BallsRefill(), 33) << c.text;
        EXPECT_TRUE(gameData.SoftCurrencyFloors().empty()) << c.text;
    }
}

TEST_F(GameDataTest, missing_asset_is_an_error) {
    const auto error = gameData.LoadFrom(folder.path() / "absent.json");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("absent.json: cannot be read"), std::string::npos);
}

TEST_F(GameDataTest, normal_tube_speed_is_always_two_whatever_the_asset_said) {
    ASSERT_EQ(gameData.LoadFrom(Asset(R"({"bingoTubeSpeed": 3.0})")), std::nullopt);
    gameData.BingoTubeNormalSpeed(false);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 1.0f);
    gameData.BingoTubeNormalSpeed(true);
    EXPECT_EQ(gameData.BingoTubeSpeed(), 2.0f);
}

TEST_F(GameDataTest, clearing_the_rewarded_action_leaves_nothing_to_grant) {
    int granted = 0;
    gameData.SetRewaredAction([&] { ++granted; }, "PowerUp");
    ASSERT_TRUE(gameData.RewardedAction());
    gameData.RewardedAction()();
    EXPECT_EQ(gameData.RewardedType(), "PowerUp");
    gameData.SetRewaredAction(nullptr, std::nullopt);
    EXPECT_FALSE(gameData.RewardedAction());
    EXPECT_FALSE(gameData.RewardedType());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(gameData.ToJson()["rewardedAction"], false);
}

TEST(GameDataInstance, is_none_until_one_exists_and_none_again_when_it_is_gone) {
    EXPECT_EQ(GameData::Instance(), nullptr);
    {
        GameData first;
        GameData second;
        EXPECT_EQ(GameData::Instance(), &first);
        EXPECT_EQ(GameData::Instance(), &first);
    }
    EXPECT_EQ(GameData::Instance(), nullptr);
    GameData later;
    EXPECT_EQ(GameData::Instance(), &later);
}

} // namespace
} // namespace Data
