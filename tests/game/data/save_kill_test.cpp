#include <random>

#include <gtest/gtest.h>

#include "support/kill_mid_write.h"

#include "game/data/player_data.h"
#include "game/data/player_data_to_save.h"
#include "game/data/save_data.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

// A process saving in a loop is killed at random instants: the save file must always load, and hold one of the
// states that were saved, never an older one than the last one it reported.
TEST(SaveKill, a_process_killed_while_saving_always_leaves_a_loadable_file) {
    Testing::TempFolder folder;
    PlayerData player;
    ASSERT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    player.SetDataFolder(folder.path());
    player.ClearPlayerData();
    const auto savePath = SaveData::SavePath(folder.path());

    std::mt19937 random(20270101);
    int32_t lastSeen = 0;
    for (int round = 0; round < 200; ++round) {
        // One save done, then the parent picks the instant of the kill from then on.
        int32_t id = lastSeen + 1;
        game::testing::KillMidWrite([&] { player.SetUserId(id); }, [&] { player.SetUserId(++id); }, random);

        const auto snapshot = SaveData::ReadFile(savePath);
        ASSERT_TRUE(Succeeded(snapshot)) << "round " << round;
        ASSERT_GT(snapshot->userID, lastSeen) << "round " << round;
        player.SetDataFolder({}); // only to build the expected snapshot, without writing
        player.SetUserId(snapshot->userID);
        player.SetDataFolder(folder.path());
        EXPECT_EQ(*snapshot, PlayerDataToSave(player)) << "round " << round;
        lastSeen = snapshot->userID;
    }
}

} // namespace
} // namespace Data
