/*
 * Checks how the save file is written, loaded and set aside in a real folder. The fixture gives
 * each test a temporary folder; the test then drives SaveData directly, or changes a PlayerData
 * that saves itself once SetDataFolder has named a folder. What counts afterwards is the state
 * read back, the names left in the folder and the lines caught by LogCapture.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_data.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"
#include "tests/game/data/typical_state.h"

namespace Data {
namespace {

namespace fs = std::filesystem;

class SaveDataTest : public ::testing::Test {
protected:
    fs::path SavePath() const { return SaveData::SavePath(folder.path()); }

    void WriteBytes(const std::string& bytes) const { std::ofstream(SavePath(), std::ios::binary) << bytes; }

    // The save itself is in the list too. Directory order is unspecified, so the names are sorted
    // before a test compares them.
    std::vector<fs::path> FilesBesideTheSave() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            files.push_back(entry.path().filename());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    Testing::TempFolder folder;
};

TEST_F(SaveDataTest, save_replaces_the_file_and_leaves_nothing_beside_it) {
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), Testing::FreshState())));
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), Testing::TypicalState())));
    EXPECT_EQ(SaveData::LoadPlayer(folder.path()), Testing::TypicalState());
    EXPECT_EQ(FilesBesideTheSave(), std::vector<fs::path>{"player.sav"});
}

// The temporary name is known in advance: a link planted there must never make a save overwrite another file.
TEST_F(SaveDataTest, save_never_writes_through_a_link_planted_at_its_temporary_name) {
    // The link's target lives in a second folder, so it does not show up in the final listing of
    // the save's folder.
    Testing::TempFolder elsewhere;
    const auto victim = elsewhere.path() / "precious";
    std::ofstream(victim) << "not a save";
    auto temporary = SavePath();
    temporary += ".tmp";
    fs::create_symlink(victim, temporary);
    PlayerData player;
    player.SetDataFolder(folder.path());
    player.SetUserId(42);
    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save");
    // Moving the link itself into place would spare the target and still leave a link as the save,
    // which this rules out.
    EXPECT_FALSE(fs::is_symlink(SavePath()));
    EXPECT_EQ(SaveData::LoadPlayer(folder.path()), PlayerDataToSave(player));
    EXPECT_EQ(FilesBesideTheSave(), std::vector<fs::path>{"player.sav"});
}

TEST_F(SaveDataTest, unreadable_save_is_moved_aside_with_one_line_and_not_overwritten) {
    auto otherClass = SaveData::Encode(Testing::TypicalState());
    // 0x59 is where the root class record starts: past its type byte, a four-byte object id and a
    // one-byte name length, 0x5f is the first letter of the name.
    otherClass[0x59 + 1 + 4 + 1] = 'Q'; // "QlayerDataToSave"
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut short", std::string(1000, '\0')},
        {"empty", ""},
        {"foreign", "{\"softCurrencyNumber\": 5}"},
        {"another root class", std::string(otherClass.begin(), otherClass.end())},
    };
    for (const auto& c : cases) {
        WriteBytes(c.bytes);
        engine::LogCapture log;
        PlayerData player;
        player.SetDataFolder(folder.path());
        player.Load();
        EXPECT_EQ(player.ToJson(), PlayerData().ToJson()) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find("unreadable"), std::string::npos) << log.lines()[0];

        const auto files = FilesBesideTheSave();
        ASSERT_EQ(files.size(), 1u) << c.name;
        const auto aside = files[0].string();
        EXPECT_EQ(aside.rfind("player.sav.unreadable-", 0), 0u) << aside;
        EXPECT_NE(log.lines()[0].find(aside), std::string::npos) << log.lines()[0];

        // The new player's first save goes to a new file; the unreadable one stays as it was.
        player.InitShopItemOwned();
        std::ifstream kept(folder.path() / aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << c.name;
        // The next case expects exactly one file after loading, so the aside file has to go; the
        // player.sav just saved is overwritten by WriteBytes.
        fs::remove(folder.path() / aside);
    }
}

TEST_F(SaveDataTest, far_too_large_file_is_not_read) {
    WriteBytes(std::string(2 << 20, 'x'));
    const auto read = SaveData::ReadFile(SavePath());
    EXPECT_FALSE(read.ok());
    // The reason is checked too, since these bytes would be refused as a save even if they were
    // read.
    EXPECT_NE(read.fault().line.find("far more than any save"), std::string::npos);
}

TEST_F(SaveDataTest, lasting_write_failure_is_logged_once_and_the_state_stays_changed) {
    PlayerData player;
    player.SetDataFolder(folder.path() / "gone");
    engine::LogCapture log;
    // The folder does not exist, so all 60 saves fail, yet one line is expected: a failure that
    // goes on is reported at its start.
    for (int i = 0; i < 60; ++i) {
        player.SetOutOfBallsTimer(static_cast<float>(i));
    }
    EXPECT_EQ(player.OutOfBallsTimer(), 59.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Could not write the save file"), std::string::npos);

    // One write that works arms the message again: the next failure adds a second line.
    fs::create_directory(folder.path() / "gone");
    player.SetOutOfBallsTimer(1.0f);
    EXPECT_TRUE(fs::exists(SaveData::SavePath(folder.path() / "gone")));
    fs::remove_all(folder.path() / "gone");
    player.SetOutOfBallsTimer(2.0f);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SaveDataTest, player_without_a_data_folder_writes_nothing) {
    PlayerData player;
    // With no folder set the key lives in memory alone, and Load must leave it there.
    player.ChangeCurrencyValue(RewardType::Keys, 1.0f);
    player.Load();
    EXPECT_EQ(player.KeysNumber(), 1);
    EXPECT_TRUE(FilesBesideTheSave().empty());
}

} // namespace
} // namespace Data
