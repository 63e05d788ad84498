/*
 * Checks that saves made inside a SaveTogether scope are held back and reach the file as one at
 * the end of the outermost scope. The tests set two views against each other: the player in
 * memory, which changes at once, and Saved, which reads the file afresh on each call.
 */
#include "game/data/save_together.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/player_data.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_data.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

using RewardType = Data::RewardType;

class SaveTogetherTest : public ::testing::Test {
protected:
    // ClearPlayerData is the change that writes the first file. It has to be there early: a test
    // reads it back before any scope has ended.
    SaveTogetherTest() {
        player.SetDataFolder(folder.path());
        player.ClearPlayerData();
    }
    /// What the file holds now.
    PlayerDataToSave Saved() const {
        const auto snapshot = SaveData::ReadFile(SaveData::SavePath(folder.path()));
        EXPECT_TRUE(Succeeded(snapshot));
        return snapshot.ok() ? *snapshot : PlayerDataToSave{};
    }

    Testing::TempFolder folder;
    PlayerData player;
};

TEST_F(SaveTogetherTest, the_changes_of_a_scope_reach_the_file_together_at_the_end_of_the_outermost_one) {
    {
        SaveTogether purchase(player);
        player.ChangeCurrencyValue(RewardType::SoftCurrency, -100);
        {
            SaveTogether nested(player);
            player.OwnShopItem(3);
        }
        EXPECT_FALSE(Saved().shopItemOwned->at(3)) << "an inner scope's end writes nothing";
        player.SetShopItemUsed(3);
        EXPECT_EQ(Saved().softCurrencyNumber, 0);
        EXPECT_EQ(Saved().shopItemUsed, 0);
        EXPECT_EQ(player.SoftCurrencyNumber(), -100) << "the state in memory changes at once";
    }
    EXPECT_EQ(Saved(), PlayerDataToSave(player));
    EXPECT_EQ(Saved().shopItemUsed, 3);

    // Saves go straight to the file again once the scope has gone.
    player.SetUserId(7);
    EXPECT_EQ(Saved().userID, 7);
}

TEST_F(SaveTogetherTest, a_scope_without_a_change_writes_nothing) {
    // The setup has left a file, so it goes first: a file found afterwards could then only come
    // from the scope.
    std::filesystem::remove(SaveData::SavePath(folder.path()));
    { SaveTogether nothing(player); }
    EXPECT_FALSE(std::filesystem::exists(SaveData::SavePath(folder.path())));
}

} // namespace
} // namespace Data
