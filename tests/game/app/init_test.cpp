#include "game/app/init.h"

#include <limits>
#include <random>

#include <unistd.h>

#include "engine/platform/local_services.h"
#include "game/app/app_fixture.h"
#include "game/data/player_data_to_save.h"
#include "game/data/save_data.h"
#include "game/data/save_together.h"
#include "support/kill_mid_write.h"
#include "support/result.h"

namespace game {
namespace {

using RewardType = Data::GameData::RewardType;

class InitTest : public testing::AppFixture {
protected:
    InitTest()
        : folder(std::filesystem::temp_directory_path() / ("init-test-" + std::to_string(::getpid()))),
          local(Settings(), engine::platform::DataFolder(folder), true, 0), services(local.services()) {
        engine.RegisterScreen("Tumblo", [](engine::Screen&) {});
    }
    // This body runs before the members are destroyed, so the folder is removed while the services
    // object still exists. remove_all accepts a folder that is not there.
    ~InitTest() override { std::filesystem::remove_all(folder); }

    // Static because it is called while the members are still being built. Inside the class the
    // name Settings means this function, so the type has to be written with its namespace.
    static engine::platform::Settings Settings() {
        engine::platform::Settings settings;
        settings.ads.sdkKey = engine::platform::SecretKey(std::string(86, 'k'));
        return settings;
    }

    /// A player in the given state, then the start-up screen's wake-up step.
    void Wake(int tutoStep, double soft, int balls) {
        // The step can only be counted up here, so the player must start at step 0; the table test
        // clears the data before each case for that reason.
        for (int i = 0; i < tutoStep; ++i) {
            playerData.TutoIncrement();
        }
        playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(soft));
        // Currency changes are amounts to add, so the wanted count is turned into a difference:
        // from 50 balls, a target of 12 adds -38.
        playerData.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(balls - playerData.BallsNumber()));
        playerData.InitBuildingOwned();
        // Building 3 is a marker: if its flag is gone after Init has woken, the building list was
        // reset.
        playerData.OwnBuilding(3);
        screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    }

    // Members are built in this order, whatever the initializer list says: local needs the path in
    // folder, and services is taken from local.
    std::filesystem::path folder;
    engine::platform::LocalServices local;
    engine::platform::Services services;
};

TEST_F(InitTest, the_tutorial_repair_takes_exactly_one_case) {
    struct Case {
        int step;
        double soft;
        int balls;
        int expectedStep;
        double expectedSoft;
        int expectedBalls;
        bool islandReset;
    };
    // The first building costs 100 here. Step 5 with 250 soft pays that back and leaves 150 at
    // step 1, while step 5 with 80 cannot cover it, keeps the 80 and returns to step 0.
    const Case cases[] = {
        {0, 0, 50, 0, 0, 50, true},      // a first start: case 2, balls stay above 30
        {0, 101, 50, 1, 101, 50, false}, // case 1: the player can afford the first building
        {3, 100, 12, 0, 100, 30, true},  // case 2 with S = P: balls come up to 30
        {3, 100, 45, 0, 100, 45, true},  // case 2: balls above 30 stay
        {5, 250, 50, 1, 150, 50, true},  // case 3: the first building's price is taken back
        {5, 80, 50, 0, 80, 50, true},    // case 2: nothing to take back
        {4, 250, 50, 1, 250, 50, true},  // case 3 without the refund
        {6, 0, 3, 6, 0, 3, false},       // finished: untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " soft " << c.soft << " balls " << c.balls);
        playerData.ClearPlayerData();
        Wake(c.step, c.soft, c.balls);
        EXPECT_EQ(playerData.TutoStep(), c.expectedStep);
        EXPECT_EQ(playerData.SoftCurrencyNumber(), c.expectedSoft);
        EXPECT_EQ(playerData.BallsNumber(), c.expectedBalls);
        EXPECT_EQ(playerData.BuildingOwned()->at(3), !c.islandReset);
        // Init may have moved on to the board, so the next case returns to the Test screen. The
        // fixture made its analytics manager on the first screen only, so a new one is added here.
        screen().Find("Init")->Destroy();
        engine.RunFrames(1);
        engine.LoadScreen("Test");
        engine.RunFrames(1);
        screen().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
    }
}

// The tutorial's island step had the first building paid for: the start takes the price back and sets the tutorial
// back. Killed at any instant, the save holds both or neither, or the next start would take the price again.
TEST_F(InitTest, the_price_taken_back_and_the_tutorial_set_back_are_saved_together) {
    constexpr double kSoft = 250;
    const double price = gameData.FirstBuildingPrice();
    std::filesystem::create_directories(folder);
    playerData.SetDataFolder(folder);
    auto wakeAtTheIslandStep = [&] {
        {
            // The player of before, saved in one write.
            Data::SaveTogether before(playerData);
            playerData.ClearPlayerData();
            for (int i = 0; i < 5; ++i) {
                playerData.TutoIncrement();
            }
            playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(kSoft));
        }
        screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    };
    std::mt19937 random(20270105);
    for (int round = 0; round < 100; ++round) {
        testing::KillMidWrite(wakeAtTheIslandStep, wakeAtTheIslandStep, random);
        const auto saved = Data::SaveData::ReadFile(Data::SaveData::SavePath(folder));
        ASSERT_TRUE(Succeeded(saved)) << "round " << round;
        const bool before = saved->tutoStep == 5 && saved->softCurrencyNumber == kSoft;
        const bool after = saved->tutoStep == 1 && saved->softCurrencyNumber == kSoft - price;
        ASSERT_TRUE(before || after) << "round " << round << ": step " << saved->tutoStep << " with "
                                     << saved->softCurrencyNumber << " coins";
    }
}

TEST_F(InitTest, a_save_with_the_lowest_ball_count_is_repaired_upward) {
    Data::PlayerDataToSave snapshot(playerData);
    // 30 - min is 2147483678, but floats near 2^31 are at least 128 apart, and the nearest one is
    // 2147483648. Adding that to min gives 0 rather than 30, which the loose bound below allows.
    snapshot.ballsNumber = std::numeric_limits<int32_t>::min();
    playerData.LoadSnapshot(snapshot);
    screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    // The refill amount is a float, which cannot hold 30 - min exactly; the count still rises, as far as it can.
    EXPECT_GT(playerData.BallsNumber(), -30);
}

TEST_F(InitTest, only_absent_lists_are_recreated) {
    Data::PlayerDataToSave snapshot(playerData);
    snapshot.rewardTimer.reset();
    snapshot.buildingOwned = std::vector<bool>(10, true);
    // Two entries are enough to show that a list which is present keeps its own length; only the
    // timer list, reset above, is absent.
    snapshot.shopItemOwned = std::vector<bool>{true, true};
    playerData.LoadSnapshot(snapshot);
    for (int i = 0; i < gameData.TutoTotalSteps(); ++i) {
        playerData.TutoIncrement(); // a finished tutorial leaves the building lists alone
    }
    screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    EXPECT_EQ(*playerData.RewardTimer(), std::vector<float>(10, 0.0f));
    EXPECT_EQ(*playerData.BuildingOwned(), std::vector<bool>(10, true));
    EXPECT_EQ(playerData.ShopItemOwned()->size(), 2u);
}

TEST_F(InitTest, group_and_id_are_drawn_once_and_the_board_follows) {
    // Group and id are set beforehand, so a second draw by Init would show as a changed value.
    playerData.SetABTest(2);
    playerData.SetUserId(7);
    screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    engine.RunFrames(1);
    EXPECT_EQ(playerData.AbTest(), 2);
    EXPECT_EQ(playerData.UserID(), 7);
    EXPECT_EQ(engine.screen()->name(), "Tumblo");
}

TEST_F(InitTest, consent_follows_the_ad_mediation_and_the_players_answer) {
    // The saved answer and the service's answer disagree on purpose; the final false can only have
    // come from the service.
    playerData.ChangeGdpr(true);
    local.ads().SetHasUserConsent(false);
    screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    engine.RunFrames(1);
    local.Update(0.1);
    EXPECT_FALSE(playerData.Gdpr());
}

TEST_F(InitTest, the_social_network_covering_the_game_freezes_game_time) {
    screen().CreateObject("Init").AddComponent<Init>(services, gameData, playerData);
    local.Update(0);
    // No engine frame runs between these calls, so the time scale must change within CoverGame
    // itself.
    local.socialNetwork().CoverGame(true);
    EXPECT_EQ(engine.time().timeScale, 0);
    local.socialNetwork().CoverGame(false);
    EXPECT_EQ(engine.time().timeScale, 1);
}

} // namespace
} // namespace game
