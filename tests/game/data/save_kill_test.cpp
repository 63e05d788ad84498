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
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a web page has no processes to kill";
#endif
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

// The saves of a frame wait for its end and go out as one write, made as the frame ends or on a thread while the
// frame is drawn and waited for before it shows. A process killed at random instants, inside frames that each make
// twenty changes and between them, leaves the state of a whole frame on disk: never a part of one.
class SaveKillFrames : public ::testing::TestWithParam<bool> {};

TEST_P(SaveKillFrames, a_process_killed_inside_a_frame_loses_that_frame_whole) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a web page has no processes to kill";
#endif
    constexpr int32_t kChangesPerFrame = 20;
    const bool onThread = GetParam();
    Testing::TempFolder folder;
    PlayerData player;
    ASSERT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    player.SetDataFolder(folder.path());
    player.ClearPlayerData();
    bool inFrame = false;
    player.DeferSavesWhile([&inFrame] { return inFrame; });
    const auto savePath = SaveData::SavePath(folder.path());

    std::mt19937 random(20270105);
    int32_t lastSeen = 0;
    for (int round = 0; round < 100; ++round) {
        int32_t id = lastSeen;
        const auto frame = [&] {
            if (onThread) {
                player.WriteDeferredSavesOnThread(); // in the child: a thread does not outlive a fork
            }
            player.WaitForSave(); // the last frame's, before this one begins
            inFrame = true;
            for (int32_t change = 0; change < kChangesPerFrame; ++change) {
                player.SetUserId(++id);
            }
            inFrame = false;
            player.SaveDeferred();
            player.WaitForSave(); // before the frame shows
        };
        game::testing::KillMidWrite(frame, frame, random);

        const auto snapshot = SaveData::ReadFile(savePath);
        ASSERT_TRUE(Succeeded(snapshot)) << "round " << round;
        ASSERT_EQ(snapshot->userID % kChangesPerFrame, 0) << "round " << round << ": a part of a frame was written";
        ASSERT_GT(snapshot->userID, lastSeen) << "round " << round;
        lastSeen = snapshot->userID;
    }
}

INSTANTIATE_TEST_SUITE_P(WrittenAsTheFrameEndsOrOnAThread, SaveKillFrames, ::testing::Bool());

} // namespace
} // namespace Data
