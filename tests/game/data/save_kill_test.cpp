#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/data/player_data.h"
#include "game/data/player_data_to_save.h"
#include "game/data/save_data.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

// A process saving in a loop is killed at random instants: the save file must always load, and hold one of the
// states that were saved, never an older one than the last one it reported.
TEST(SaveKill, a_process_killed_while_saving_always_leaves_a_loadable_file) {
    Testing::TempFolder folder;
    PlayerData player;
    ASSERT_EQ(game::content::FaultOf(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)), std::nullopt);
    player.SetDataFolder(folder.path());
    player.ClearPlayerData();
    const auto savePath = SaveData::SavePath(folder.path());

    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> pause(0, 2000);
    int32_t lastSeen = 0;
    for (int round = 0; round < 200; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // One save done, then tell the parent, which picks the instant of the kill from then on.
            player.SetUserId(lastSeen + 1);
            const char done = 1;
            [[maybe_unused]] const auto told = write(started[1], &done, 1);
            for (int32_t id = lastSeen + 2;; ++id) {
                player.SetUserId(id);
            }
        }
        char done = 0;
        ASSERT_EQ(read(started[0], &done, 1), 1);
        close(started[0]);
        close(started[1]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::string error;
        const auto snapshot = SaveData::ReadFile(savePath, error);
        ASSERT_TRUE(snapshot) << "round " << round << ": " << error;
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
