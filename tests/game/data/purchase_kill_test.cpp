/*
 * Repeats a payment or collection while the game is killed, and checks after each kill that the
 * save holds either the state before it or the state after it. Each test prepares the player,
 * opens the screen with the part that does the paying, and hands over two functions: one step that
 * can be repeated, and a check that describes a mixed state in words. The steps that buy something
 * first undo the last purchase in a single save, so that the undoing cannot leave a mixed state of
 * its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "support/kill_mid_write.h"

#include "engine/core/clock.h"
#include "game/app/screens.h"
#include "game/balls/out_of_balls_popup.h"
#include "game/data/game_data.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_data.h"
#include "game/data/save_together.h"
#include "game/island/build.h"
#include "game/island/building_rewards.h"
#include "game/shop/shop.h"
#include "support/parts_fixture.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

using RewardType = Data::RewardType;

/// A returning player on a screen of the game, whose state is saved to a folder. The game is killed at random
/// instants while it repeats one purchase or collection: the save must always hold a whole one or none of it.
class KilledWhilePaying : public game::testing::PartsFixture {
protected:
    static constexpr int kRounds = 200;

    // The lists are made up front because the checks below read entry 0 of the saved lists
    // directly, which needs them to be present.
    KilledWhilePaying() {
        SeedReturningPlayer();
        playerData.InitBuildingOwned();
        playerData.InitRewardReady();
        playerData.InitRewardCollectedAt();
        playerData.InitRewardTimer();
        playerData.SetDataFolder(folder.path());
    }
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        // Skipping in SetUp also keeps the test body from running.
        GTEST_SKIP() << "a web page has no processes to kill";
#endif
    }
    // The cast to a reference throws std::bad_cast if the engine runs on another kind of clock.
    engine::FakeClock& clock() {
        return dynamic_cast<engine::FakeClock&>(engine.clock());
    }

    /// `fault` tells what is wrong with a saved state, or nothing.
    void EveryKillLeavesAWholeSave(const std::function<void()>& once,
                                   const std::function<std::string(const PlayerDataToSave&)>& fault) {
        // The seed is fixed, so each run draws the same sequence of numbers.
        std::mt19937 random(20270101);
        for (int round = 0; round < kRounds; ++round) {
            game::testing::KillMidWrite(once, once, random);
            const auto saved = SaveData::ReadFile(SaveData::SavePath(folder.path()));
            // A file that cannot be read at all counts as a failure too. The first bad round ends
            // the loop and is named in the message.
            ASSERT_TRUE(Succeeded(saved)) << "round " << round;
            ASSERT_EQ(fault(*saved), "") << "round " << round;
        }
    }

    Testing::TempFolder folder;
};

TEST_F(KilledWhilePaying, a_collection_is_credited_and_marked_collected_together) {
    // Each collection comes a second after the last one: the time of the last collection counts them.
    const engine::Ticks start = engine.clock().Now();
    playerData.OwnBuilding(0);
    playerData.SetRewardCollectedAt(0, start);
    playerData.SetRewardReady(0, true);
    UseParts(game::IslandScreenParts());
    Open();
    // Read after the screen is open, so whatever opening it may change is already part of the
    // starting balance.
    const double soft = playerData.SoftCurrencyNumber();
    const double reward = buildingsContent.buildings[0].rewardValue;
    EveryKillLeavesAWholeSave(
        [&] {
            clock().Advance(1);
            // Making the reward ready again touches neither coins nor collection time, so a kill
            // right after it still leaves a state the check accepts.
            playerData.SetRewardReady(0, true);
            built.buildingRewards->RewardCollect(0);
        },
        [&](const PlayerDataToSave& saved) -> std::string {
            // The saved time gives the number of collections, and that gives the balance. With 20
            // coins at the start and a reward of 5, a time three seconds after the start calls for
            // 35. Coins credited without the new time would show 40.
            const auto collections =
                static_cast<double>((saved.rewardCollectedAt->at(0) - start) / engine::kTicksPerSecond);
            if (saved.softCurrencyNumber != soft + reward * collections) {
                return std::to_string(saved.softCurrencyNumber) + " coins after " + std::to_string(collections) +
                       " collections";
            }
            return "";
        });
}

TEST_F(KilledWhilePaying, a_building_is_owned_paid_for_and_counting_its_period_together) {
    // The check expects exactly 1000 or 1000 less the price, so the seeded player has to start
    // without coins.
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, 1000);
    UseParts(game::IslandScreenParts());
    Open();
    const double price = gameData.FirstBuildingPrice();
    EveryKillLeavesAWholeSave(
        [&] {
            if (playerData.BuildingOwned()->at(0)) {
                // Groups the three changes of the undo into one save. Without it, a kill after the
                // building is taken back but before the refund would leave 1000 less the price and
                // no building, which the check would report. The scope closes before BuyBuilding,
                // so the purchase has to keep itself whole.
                SaveTogether undo(playerData);
                playerData.InitBuildingOwned();
                playerData.InitRewardCollectedAt();
                playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(price));
            }
            built.build->BuyBuilding(0);
        },
        [&](const PlayerDataToSave& saved) -> std::string {
            const bool owned = saved.buildingOwned->at(0);
            if (saved.softCurrencyNumber != (owned ? 1000 - price : 1000)) {
                return std::to_string(saved.softCurrencyNumber) +
                       " coins, the building owned: " + std::to_string(owned);
            }
            // The start time is 0 exactly when the building is not owned, which is why the undo
            // resets the times as well.
            if (owned != (saved.rewardCollectedAt->at(0) != 0)) {
                // Reached only when the two disagree, so the period's state is simply the opposite
                // of the ownership.
                return "the building owned: " + std::to_string(owned) +
                       ", its period started: " + std::to_string(!owned);
            }
            return "";
        });
}

TEST_F(KilledWhilePaying, a_skin_is_owned_and_paid_for_together) {
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, 1000);
    UseBoardScreen();
    Open();
    // Uses item 1 because a new player already owns item 0.
    const double price = shopContent.shopItems[1].price;
    EveryKillLeavesAWholeSave(
        [&] {
            if (playerData.ShopItemOwned()->at(1)) {
                // Taking the skin back and refunding it go into one save, separate from the
                // purchase that follows.
                SaveTogether undo(playerData);
                playerData.InitShopItemOwned();
                playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(price));
            }
            built.shop->BuyItem(1);
        },
        [&](const PlayerDataToSave& saved) -> std::string {
            const bool owned = saved.shopItemOwned->at(1);
            if (saved.softCurrencyNumber != (owned ? 1000 - price : 1000)) {
                return std::to_string(saved.softCurrencyNumber) + " coins, the skin owned: " + std::to_string(owned);
            }
            return "";
        });
}

TEST_F(KilledWhilePaying, balls_bought_with_gems_are_paid_for_and_credited_together) {
    playerData.ChangeCurrencyValue(RewardType::HardCurrency, 10);
    // Brings the balls to 0, so that any ball in the save can only come from the purchase. The
    // gems, like the coins above, are expected to start from nothing.
    playerData.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(-playerData.BallsNumber()));
    UseBoardScreen();
    Open();
    const float price = game::balls::OutOfBallsPopup::kPrice;
    const int32_t refill = gameData.BallsRefill();
    EveryKillLeavesAWholeSave(
        [&] {
            // A count above 0 means that the last purchase went through and has to be undone
            // before the next one.
            if (playerData.BallsNumber() > 0) {
                SaveTogether undo(playerData);
                playerData.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(-playerData.BallsNumber()));
                playerData.ChangeCurrencyValue(RewardType::HardCurrency, price);
            }
            built.outOfBallsPopup->OutOfBallsPopupOpen();
            built.outOfBallsPopup->BuyBallsWithHard();
        },
        [&](const PlayerDataToSave& saved) -> std::string {
            const bool bought = saved.ballsNumber > 0;
            // Two pairs pass: 10 gems with no balls, or 10 less the price with the full refill. A
            // partly credited refill fails as well.
            if (saved.hardCurrencyNumber != (bought ? 10 - price : 10) || saved.ballsNumber != (bought ? refill : 0)) {
                return std::to_string(saved.hardCurrencyNumber) + " gems, " + std::to_string(saved.ballsNumber) +
                       " balls";
            }
            return "";
        });
}

} // namespace
} // namespace Data
