/*
 * Drives a player's state through changes, saves and loads, and compares what the object holds
 * with what its save file holds. Changes go in through the player's methods and come back from
 * disk as a snapshot; snapshots damaged on purpose are written to the same path to see what a load
 * makes of them. Where a write itself has to be proved, the file is removed first, so that its
 * presence afterwards is the evidence. Log lines are counted as strictly as values. The two tests
 * at the end parse new-player text directly and use no save folder.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/data/player_data.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_data.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"

namespace Data {
namespace {

using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

// googletest builds a new fixture object for each test, so a test never sees the player or the
// folder that another one changed.
class PlayerDataTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a
    // half-loaded player. The save folder is set after the content is loaded, and a test below
    // checks that no file exists at that point.
    void SetUp() override {
        ASSERT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
        player.SetDataFolder(folder.path());
    }

    std::filesystem::path SavePath() const { return SaveData::SavePath(folder.path()); }

    /// What the save file holds now.
    PlayerDataToSave Saved() const {
        // Uses EXPECT because ASSERT can only return from a void function. When the read fails,
        // the caller gets a default snapshot and its own comparison still runs.
        auto snapshot = SaveData::ReadFile(SavePath());
        EXPECT_TRUE(Succeeded(snapshot));
        return snapshot.ok() ? *snapshot : PlayerDataToSave{};
    }

    // Reaches the count through the ordinary currency change, by adding the difference: from 50
    // balls to 1 it adds -49. The flag is set afterwards because gaining a ball ends the cooldown:
    // going from 0 to 1 with outOfBalls true would lose the flag in the other order.
    void SetBalls(int32_t balls, bool outOfBalls) {
        player.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(balls - player.BallsNumber()));
        player.SetOutOfBalls(outOfBalls);
    }

    // Members are destroyed in reverse order, so the folder object outlives the player that saves
    // into it.
    Testing::TempFolder folder;
    PlayerData player;
};

// Pins the values of the content's new player that other tests here count on: 15 fruits, 25 grid
// cells, 9 shop items and 50 balls.
TEST_F(PlayerDataTest, new_player_starts_as_the_game_expects) {
    ASSERT_EQ(player.Fruits().size(), 15u);
    for (std::size_t i = 0; i < player.Fruits().size(); ++i) {
        // Position i holds kind i + 1. Kiwi, at index 5, therefore has the value 6, and code that
        // goes from a kind to its position subtracts 1.
        EXPECT_EQ(player.Fruits()[i].fruitType, static_cast<FruitType>(i + 1));
        EXPECT_EQ(player.Fruits()[i].number, 0);
        EXPECT_FALSE(player.Fruits()[i].sprite.empty());
    }
    EXPECT_EQ(player.GridNumbersSave(), std::vector<int32_t>(25, 0));
    // The list is optional. ASSERT ends the test here when it is absent, before the next lines
    // dereference it.
    ASSERT_TRUE(player.ShopItemOwned());
    EXPECT_EQ(player.ShopItemOwned()->size(), 9u);
    EXPECT_TRUE((*player.ShopItemOwned())[0]);
    EXPECT_EQ(player.BallsNumber(), 50);
    EXPECT_TRUE(player.IsTuto());
    EXPECT_EQ(player.TutoStep(), 0);
    // Loading the new player writes nothing: the start-up repair makes the first save.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// An amount is rounded to whole cents before it is added. 0.125 is 12.5 cents and goes to 12,
// 0.375 is 37.5 cents and goes to 38. Both are exact in binary, so they are true ties, and
// rounding halves away from zero would give 0.13 for the first. Amounts under half a cent, such as
// 0.004, add nothing.
TEST_F(PlayerDataTest, hard_currency_is_added_in_cents_with_halves_to_even) {
    const struct {
        float amount;
        float added;
    } cases[] = {
        {0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {-0.5f, -0.5f},
        {0.004f, 0.0f},  {2.5f, 2.5f},    {0.12f, 0.12f},    {-0.004f, 0.0f},
    };
    for (const auto& c : cases) {
        // The balance carries over from case to case, so each one is measured from the balance
        // just before it.
        const float before = player.HardCurrencyNumber();
        player.ChangeCurrencyValue(RewardType::HardCurrency, c.amount);
        EXPECT_EQ(player.HardCurrencyNumber(), before + c.added) << c.amount;
        EXPECT_EQ(Saved().hardCurrencyNumber, player.HardCurrencyNumber());
    }
}

// 0 + 0.125 - 10 is -9.875, and each of these values is exact in binary, so plain equality works.
// The change itself allows a debt; a load brings a negative balance to 0, as the repair test below
// shows.
TEST_F(PlayerDataTest, soft_currency_is_added_unrounded_and_may_go_negative) {
    player.ChangeCurrencyValue(RewardType::SoftCurrency, 0.125f);
    player.ChangeCurrencyValue(RewardType::SoftCurrency, -10.0f);
    EXPECT_EQ(player.SoftCurrencyNumber(), -9.875);
}

// The fraction is cut toward zero, not rounded down: 5 + 2.9 gives 7 and 5 - 2.9 gives 3. The
// cooldown ends when a whole ball arrives, so 0.9 with no balls leaves both the count and the flag
// alone.
TEST_F(PlayerDataTest, balls_take_the_whole_part_and_one_ball_ends_the_cooldown) {
    const struct {
        int32_t balls;
        bool outOfBalls;
        float amount;
        int32_t ballsAfter;
        bool outOfBallsAfter;
    } cases[] = {
        {1, false, -1.0f, 0, false}, // the last ball spent does not start the cooldown by itself
        {1, true, -1.0f, 0, true},
        {0, true, 20.0f, 20, false},
        {5, false, 2.9f, 7, false},
        {5, false, -2.9f, 3, false},
        {0, true, 0.9f, 0, true},
        {0, true, -0.9f, 0, true},
        {10, false, 3e9f, 2147483647, false}, // an absurd amount saturates instead of wrapping
    };
    // The saturating case has to stay last. SetBalls passes its difference through a float, which
    // cannot hold 2147483647 exactly, so a case after it could start from a wrong count.
    for (const auto& c : cases) {
        SetBalls(c.balls, c.outOfBalls);
        player.ChangeCurrencyValue(RewardType::Balls, c.amount);
        EXPECT_EQ(player.BallsNumber(), c.ballsAfter) << c.balls << " + " << c.amount;
        EXPECT_EQ(player.OutOfBalls(), c.outOfBallsAfter) << c.balls << " + " << c.amount;
        EXPECT_EQ(Saved().ballsNumber, c.ballsAfter);
    }
}

// Each amount is cut to its whole part, so 1.0 and then 2.7 raise the count by 1 and 2, to 3.
// Rounding would give 4.
TEST_F(PlayerDataTest, fruit_reward_raises_only_its_kind) {
    player.ChangeCurrencyValue(RewardType::Fruit, 1.0f, FruitType::Kiwi);
    player.ChangeCurrencyValue(RewardType::Fruit, 2.7f, FruitType::Kiwi);
    for (const auto& fruit : player.Fruits()) {
        EXPECT_EQ(fruit.number, fruit.fruitType == FruitType::Kiwi ? 3 : 0) << FruitTypeName(fruit.fruitType);
    }
    // The file holds bare counts in order of kind, without names, so Kiwi's count is found at its
    // value minus 1.
    EXPECT_EQ((*Saved().fruitsNumber)[static_cast<int>(FruitType::Kiwi) - 1], 3);
}

// Every change operation writes the file, including the ones that end up changing nothing.
TEST_F(PlayerDataTest, change_operations_save_even_when_nothing_changes) {
    // The name goes into the failure message, since the four cases share the same checks.
    const struct {
        const char* name;
        std::function<void(PlayerData&)> change;
    } cases[] = {
        {"fruit of kind None", [](PlayerData& p) { p.ChangeCurrencyValue(RewardType::Fruit, 1.0f, FruitType::None); }},
        {"soft to hard", [](PlayerData& p) { p.ChangeCurrencyValue(RewardType::SoftToHard, 5.0f); }},
        {"an unknown reward type", [](PlayerData& p) { p.ChangeCurrencyValue(static_cast<RewardType>(9), 5.0f); }},
        {"removing an absent draw number", [](PlayerData& p) { p.RemoveDrawNumber(80); }},
    };
    for (const auto& c : cases) {
        // With the old file gone, only a write made by this very change can bring it back.
        // Comparing contents alone would not tell, because the state stays the same.
        std::filesystem::remove(SavePath());
        const auto before = player.ToJson();
        c.change(player);
        EXPECT_EQ(player.ToJson(), before) << c.name;
        EXPECT_TRUE(std::filesystem::exists(SavePath())) << c.name;
        EXPECT_EQ(Saved(), PlayerDataToSave(player)) << c.name;
    }
}

// While saves are deferred (a frame runs), the file keeps what it held; the one write that follows holds every change.
TEST_F(PlayerDataTest, deferred_saves_reach_the_file_together_in_one_write) {
    // Written at once, as no deferral is set yet. It gives the file a known 10 to keep while the
    // later changes wait.
    player.ChangeCurrencyValue(RewardType::SoftCurrency, 10);
    bool deferred = true;
    // The player is given a question to ask, not a fixed state. The lambda holds a reference, so
    // setting the variable to false further down ends the deferral without another call to the
    // player.
    player.DeferSavesWhile([&deferred] { return deferred; });
    for (int cone = 0; cone < 20; ++cone) {
        player.ChangeCurrencyValue(RewardType::SoftCurrency, 5);
    }
    // A change of another kind joins the waiting ones, which shows that the later write takes the
    // whole state and not just the currency.
    player.OwnShopItem(3);
    EXPECT_EQ(Saved().softCurrencyNumber, 10);
    player.SaveDeferred(); // still deferred: nothing yet
    EXPECT_EQ(Saved().softCurrencyNumber, 10);

    deferred = false;
    player.SaveDeferred();
    // 10 from the first write plus 20 times 5 makes 110.
    EXPECT_EQ(Saved().softCurrencyNumber, 110);
    EXPECT_TRUE((*Saved().shopItemOwned)[3]);
    // Outside a deferral every save writes at once again, and nothing is left waiting.
    player.ChangeCurrencyValue(RewardType::Keys, 2);
    EXPECT_EQ(Saved().keysNumber, player.KeysNumber());
    // With nothing waiting, SaveDeferred must not write. Removing the file makes an unneeded write
    // visible.
    std::filesystem::remove(SavePath());
    player.SaveDeferred();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// A load in the frame that changed the state (the settings' reset starts the game afresh at once) reads the file
// that the waiting save has written first, not the one it would replace: the change is not undone.
TEST_F(PlayerDataTest, a_load_while_a_save_waits_keeps_the_waiting_change) {
    player.ChangeCurrencyValue(RewardType::SoftCurrency, 10);
    // The deferral never ends here, so the file can only receive the cleared state through Load
    // itself. If Load read first, it would bring back the 10 written above.
    player.DeferSavesWhile([] { return true; });
    player.ClearPlayerData();
    player.Load();
    EXPECT_EQ(player.SoftCurrencyNumber(), 0);
    EXPECT_EQ(Saved().softCurrencyNumber, 0);
}

// The list of expected values runs two steps past the last chest: the sixth and seventh calls
// leave it at 5.
TEST_F(PlayerDataTest, chest_stops_at_the_last_one_and_still_saves) {
    for (const int32_t expected : {1, 2, 3, 4, 5, 5, 5}) {
        // From 5 to 5 the contents do not differ, so a write can only be seen when the previous
        // file is gone.
        std::filesystem::remove(SavePath());
        player.IncrementChest();
        EXPECT_EQ(player.Chest(), expected);
        EXPECT_EQ(Saved().chest, expected);
    }
}

// These two change the state in memory alone. The 4 reaches the file with the next operation that
// does save, here ChangeIsTuto, so a caller that needs it on disk has to follow with such an
// operation.
TEST_F(PlayerDataTest, fruit_type_count_and_clearing_fruits_do_not_save) {
    player.SetFruitTypesNumber(4);
    player.ClearFruitsNumber();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    player.ChangeIsTuto(false);
    EXPECT_EQ(Saved().fruitsTypesNumber, 4);
}

// Removal goes by value and takes the first match only: {5, 9, 5, 12} without 5 is {9, 5, 12}.
// Insertion goes by position, and a position equal to the length appends: index 4 in the
// four-entry {1, 9, 5, 12} puts 75 at the end. Clearing leaves an empty list, not an absent one.
TEST_F(PlayerDataTest, draw_numbers_are_removed_and_inserted_by_value_and_position) {
    player.SetDrawNumbers({5, 9, 5, 12});
    player.RemoveDrawNumber(5);
    EXPECT_EQ(player.DrawNumbers(), (std::vector<int32_t>{9, 5, 12}));
    player.InsertDrawNumber(0, 1);
    player.InsertDrawNumber(4, 75);
    EXPECT_EQ(player.DrawNumbers(), (std::vector<int32_t>{1, 9, 5, 12, 75}));
    EXPECT_EQ(Saved().drawNumbers, player.DrawNumbers());
    player.DrawNumbersClear();
    EXPECT_EQ(player.DrawNumbers(), std::vector<int32_t>{});
}

// The indexes sit just outside their lists: 9 of 9 shop items, -1, and 25 of 25 grid cells. An
// absent list has no valid index at all, so index 0 of the timers is refused too. Five refused
// calls give five lines.
TEST_F(PlayerDataTest, index_outside_its_list_is_dropped_with_one_line) {
    // The building list has to exist, so that OwnBuilding(-1) is refused for its index and not for
    // a missing list. It is made before the state is copied, so it does not count as a change.
    player.InitBuildingOwned();
    const auto before = player.ToJson();
    engine::LogCapture log;
    player.OwnShopItem(9);
    player.OwnBuilding(-1);
    player.SetGridNumberSave(25, 7);
    player.SetRewardTimer(0, 3.0f); // no timer list yet
    player.InsertDrawNumber(1, 7);  // past the end of an empty list
    EXPECT_EQ(player.ToJson(), before);
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.Contains("OwnShopItem: index 9 outside a list of 9 entries"));
}

// Sets many fields away from their new-player values before clearing, so that a field the clearing
// or the file misses shows as a difference.
TEST_F(PlayerDataTest, cleared_player_loads_back_cleared) {
    player.ChangeCurrencyValue(RewardType::SoftCurrency, 500.0f);
    player.ChangeCurrencyValue(RewardType::Keys, 3.0f);
    player.ChangeCurrencyValue(RewardType::Fruit, 2.0f, FruitType::Plum);
    player.SetUserId(77);
    player.TutoIncrement();
    player.SetABTest(2);
    player.SetOutOfBallsAt(123456);
    player.SetDrawNumbers({4, 5, 6});
    player.ClearPlayerData();
    const auto cleared = player.ToJson();

    // A second player shares nothing with the first one but the folder, so equality with the
    // cleared state can only come through the file.
    PlayerData next;
    ASSERT_TRUE(Succeeded(next.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    next.SetDataFolder(folder.path());
    next.Load();
    EXPECT_EQ(next.ToJson(), cleared);
    EXPECT_EQ(next.UserID(), 0);
    EXPECT_EQ(next.TutoStep(), 0);
    EXPECT_EQ(next.BallsNumber(), 50);
    EXPECT_EQ(next.OutOfBallsAt(), 123456); // kept: without the cooldown it means nothing
    EXPECT_EQ(next.GridNumbersSave(), std::vector<int32_t>(25, 0));
    // Clearing leaves a list of ten zeros, whereas a new player has no timer list at all.
    EXPECT_EQ(next.RewardTimer(), std::vector<float>(10, 0.0f));
}

TEST_F(PlayerDataTest, load_restores_fruit_counts_by_position) {
    // Different counts, 100 to 114, make a shift or a swap between positions visible; equal ones
    // would hide it.
    auto snapshot = PlayerDataToSave(player);
    for (int i = 0; i < 15; ++i) {
        (*snapshot.fruitsNumber)[static_cast<std::size_t>(i)] = 100 + i;
    }
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), snapshot)));
    player.Load();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(player.Fruits()[static_cast<std::size_t>(i)].number, 100 + i);
    }
}

TEST_F(PlayerDataTest, load_with_fewer_fruit_counts_keeps_the_rest_of_the_save) {
    // Watermelon is the fifteenth kind, at index 14, which the two-entry list below does not
    // reach. Its 4 stays as it was in memory, while positions 0 and 1 take 7 and 8 and the rest of
    // the save still loads.
    player.ChangeCurrencyValue(RewardType::Fruit, 4.0f, FruitType::Watermelon);
    auto snapshot = PlayerDataToSave(player);
    snapshot.fruitsNumber = std::vector<int32_t>{7, 8};
    snapshot.keysNumber = 9;
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), snapshot)));
    engine::LogCapture log;
    player.Load();
    EXPECT_EQ(player.KeysNumber(), 9);
    EXPECT_EQ(player.Fruits()[0].number, 7);
    EXPECT_EQ(player.Fruits()[1].number, 8);
    EXPECT_EQ(player.Fruits()[14].number, 4);
    EXPECT_EQ(log.lines().size(), 1u);
}

// A missing file is no reason to reset: the player stays as it was, and the one log line gives the
// full path.
TEST_F(PlayerDataTest, load_without_a_save_file_logs_the_path_and_keeps_the_state) {
    const auto before = player.ToJson();
    engine::LogCapture log;
    player.Load();
    EXPECT_EQ(player.ToJson(), before);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Save file not found in " + SavePath().string());
}

// A damaged save that still loads may hold what no play gives. What would lock the player out for good is brought to
// the nearest sound value with one warning line; everything else in the save loads as it is.
TEST_F(PlayerDataTest, load_repairs_values_that_no_play_gives_with_one_warning) {
    // As constexpr values, these can be read inside the lambdas below without being captured.
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    using Change = std::function<void(PlayerDataToSave&)>;
    // Each case names the member its warning must mention, the damage done to the saved snapshot,
    // and the value expected after the load. NaN has no nearest number and becomes 0, positive
    // infinity becomes the largest double, and a chest of 9 becomes the last chest.
    const struct {
        const char* member;
        Change damage;
        Change sound;
    } cases[] = {
        {"softCurrencyNumber", [](auto& s) { s.softCurrencyNumber = std::nan(""); },
         [](auto& s) { s.softCurrencyNumber = 0; }},
        {"softCurrencyNumber", [](auto& s) { s.softCurrencyNumber = static_cast<double>(infinity); },
         [](auto& s) { s.softCurrencyNumber = std::numeric_limits<double>::max(); }},
        {"hardCurrencyNumber", [](auto& s) { s.hardCurrencyNumber = std::nanf(""); },
         [](auto& s) { s.hardCurrencyNumber = 0; }},
        {"hardCurrencyNumber", [](auto& s) { s.hardCurrencyNumber = -infinity; },
         [](auto& s) { s.hardCurrencyNumber = 0; }},
        // No purchase checks a balance below zero as enough, and no payment brings the lowest double back up.
        {"softCurrencyNumber", [](auto& s) { s.softCurrencyNumber = -1.7e308; },
         [](auto& s) { s.softCurrencyNumber = 0; }},
        {"softCurrencyNumber", [](auto& s) { s.softCurrencyNumber = -500; }, [](auto& s) { s.softCurrencyNumber = 0; }},
        {"hardCurrencyNumber", [](auto& s) { s.hardCurrencyNumber = -2.5f; },
         [](auto& s) { s.hardCurrencyNumber = 0; }},
        {"ballsNumber", [](auto& s) { s.ballsNumber = lowest; }, [](auto& s) { s.ballsNumber = 0; }},
        {"fruitsNumber[3]", [](auto& s) { (*s.fruitsNumber)[3] = -7; }, [](auto& s) { (*s.fruitsNumber)[3] = 0; }},
        {"fruitsTypesNumber", [](auto& s) { s.fruitsTypesNumber = lowest; }, [](auto& s) { s.fruitsTypesNumber = 0; }},
        {"keysNumber", [](auto& s) { s.keysNumber = -1; }, [](auto& s) { s.keysNumber = 0; }},
        {"powerUpTutoCounter", [](auto& s) { s.powerUpTutoCounter = -2; }, [](auto& s) { s.powerUpTutoCounter = 0; }},
        {"chest", [](auto& s) { s.chest = 9; }, [](auto& s) { s.chest = PlayerData::kLastChest; }},
        {"chest", [](auto& s) { s.chest = lowest; }, [](auto& s) { s.chest = 0; }},
        // A skin in use that is not owned (the tenfold one, say) gives way to the default skin.
        {"shopItemUsed", [](auto& s) { s.shopItemUsed = 8; }, [](auto& s) { s.shopItemUsed = 0; }},
        {"shopItemUsed", [](auto& s) { s.shopItemUsed = 42; }, [](auto& s) { s.shopItemUsed = 0; }},
        {"shopItemUsed", [](auto& s) { s.shopItemUsed = -1; }, [](auto& s) { s.shopItemUsed = 0; }},
        {"shopItemUsed",
         [](auto& s) {
             // With no list of owned skins, skin 3 cannot count as owned, so the default is used.
             // The list itself stays absent and is not made up by the repair.
             s.shopItemOwned.reset();
             s.shopItemUsed = 3;
         },
         [](auto& s) {
             s.shopItemOwned.reset();
             s.shopItemUsed = 0;
         }},
        {"shopItemOwned[0]", [](auto& s) { (*s.shopItemOwned)[0] = false; },
         [](auto& s) { (*s.shopItemOwned)[0] = true; }},
    };
    // Taken once, before the loop. Each load overwrites the player, so taking it inside would let
    // one case's repaired value leak into the next.
    const PlayerDataToSave played(player);
    for (const auto& c : cases) {
        auto damaged = played;
        c.damage(damaged);
        ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), damaged)));
        engine::LogCapture log;
        player.Load();
        auto expected = played;
        c.sound(expected);
        EXPECT_EQ(PlayerDataToSave(player), expected) << c.member;
        ASSERT_EQ(log.lines().size(), 1u) << c.member;
        // The space after the name stops a match on a longer one: "shopItemOwned " is not found in
        // "shopItemOwned[0] ".
        EXPECT_NE(log.lines()[0].find(std::string(c.member) + " "), std::string::npos) << log.lines()[0];
    }

    // Several at once still give one line.
    auto damaged = played;
    // Both repairs share one line, separated by a comma.
    damaged.ballsNumber = -5;
    damaged.keysNumber = -5;
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), damaged)));
    engine::LogCapture log;
    player.Load();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("ballsNumber -5 -> 0, keysNumber -5 -> 0")) << log.lines()[0];
}

// A list shorter than the content took a purchase's price and owned nothing. Each list is brought to the content's
// length, the entries it lacked as a new player's, with one warning line for all the lists; an absent list stays
// absent (the start-up makes it).
TEST_F(PlayerDataTest, load_brings_every_list_to_the_content_s_length_with_one_warning) {
    // A new player lacks some of these lists, so they are filled in here. Each list but
    // rewardReady carries a telling entry at index 2 or 3, which shows whether a repair kept the
    // old entries or replaced them with defaults.
    PlayerDataToSave played(player);
    played.shopItemOwned = std::vector<bool>{true, false, false, true, false, false, false, false, false};
    played.buildingOwned = std::vector<bool>{false, false, true, false, false, false, false, false, false, false};
    played.rewardReady = std::vector<bool>(10, false);
    played.rewardCollectedAt = std::vector<int64_t>{0, 0, 5000, 0, 0, 0, 0, 0, 0, 0};
    played.rewardTimer = std::vector<float>{0, 0, 30, 0, 0, 0, 0, 0, 0, 0};
    using Change = std::function<void(PlayerDataToSave&)>;
    // For repairs that must give back exactly the played lists: surplus entries are cut off, or
    // only default entries were lost. Three building entries still include the owned one at index
    // 2, and the seven added are false.
    const auto asPlayed = [](PlayerDataToSave&) {};
    // Compare the timer case: cut to two entries it loses the 30 at index 2, so the repaired list
    // has 0 there.
    const struct {
        const char* repair;
        Change damage;
        Change sound;
    } cases[] = {
        {"shopItemOwned 0 -> 9 entries", [](auto& s) { s.shopItemOwned->clear(); },
         [](auto& s) { s.shopItemOwned = PlayerData::NewShopItemOwned(); }},
        {"shopItemOwned 1 -> 9 entries", [](auto& s) { s.shopItemOwned = std::vector<bool>{true}; },
         [](auto& s) { s.shopItemOwned = PlayerData::NewShopItemOwned(); }},
        {"shopItemOwned 12 -> 9 entries", [](auto& s) { s.shopItemOwned->resize(12, true); }, asPlayed},
        {"buildingOwned 0 -> 10 entries", [](auto& s) { s.buildingOwned->clear(); },
         [](auto& s) { (*s.buildingOwned)[2] = false; }},
        {"buildingOwned 3 -> 10 entries", [](auto& s) { s.buildingOwned->resize(3); }, asPlayed},
        {"rewardReady 11 -> 10 entries", [](auto& s) { s.rewardReady->resize(11, true); }, asPlayed},
        {"rewardCollectedAt 3 -> 10 entries", [](auto& s) { s.rewardCollectedAt->resize(3); }, asPlayed},
        {"rewardTimer 2 -> 10 entries", [](auto& s) { s.rewardTimer->resize(2); },
         [](auto& s) { (*s.rewardTimer)[2] = 0; }},
    };
    for (const auto& c : cases) {
        auto damaged = played;
        c.damage(damaged);
        ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), damaged)));
        engine::LogCapture log;
        player.Load();
        auto expected = played;
        c.sound(expected);
        EXPECT_EQ(PlayerDataToSave(player), expected) << c.repair;
        ASSERT_EQ(log.lines().size(), 1u) << c.repair;
        EXPECT_TRUE(log.Contains(c.repair)) << log.lines()[0];
    }

    // Lists and a value at once: a line for each kind. The skin in use is checked against the list as repaired.
    auto damaged = played;
    // Skin 3 was owned in the played list, but the one-entry list no longer says so. Lengths are
    // repaired first, which fills entry 3 with false, and then the skin in use falls back to 0.
    // Checked the other way round, index 3 would lie outside the list.
    damaged.shopItemOwned = std::vector<bool>{true};
    damaged.shopItemUsed = 3;
    damaged.buildingOwned->clear();
    damaged.rewardTimer.reset();
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), damaged)));
    engine::LogCapture log;
    player.Load();
    EXPECT_EQ(player.ShopItemOwned(), PlayerData::NewShopItemOwned());
    EXPECT_EQ(player.ShopItemUsed(), 0);
    EXPECT_EQ(player.BuildingOwned(), std::vector<bool>(10, false));
    EXPECT_FALSE(player.RewardTimer());
    // The list repairs come first and the value repairs second. The absent timer list is neither
    // repaired nor mentioned.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("shopItemOwned 1 -> 9 entries, buildingOwned 0 -> 10 entries")) << log.lines()[0];
    EXPECT_TRUE(log.Contains("shopItemUsed 3 -> 0")) << log.lines()[1];
    // Indexes 8 and 9 are the last valid ones of 9 and 10 entries, so the repaired lists can be
    // used over their full length.
    EXPECT_TRUE(player.OwnShopItem(8));
    EXPECT_TRUE(player.OwnBuilding(9));
}

// The counterpart of the repair test: values at the edge of the allowed range must pass unchanged
// and without a warning. The largest double is also what an infinite balance is repaired to, so a
// repaired save loads quietly the next time.
TEST_F(PlayerDataTest, load_keeps_the_values_that_play_can_give) {
    using Change = std::function<void(PlayerDataToSave&)>;
    const Change cases[] = {
        [](auto& s) { s.softCurrencyNumber = std::numeric_limits<double>::max(); },
        [](auto& s) { s.hardCurrencyNumber = 0.01f; },
        [](auto& s) { s.ballsNumber = 0; },
        [](auto& s) { s.chest = PlayerData::kLastChest; },
        [](auto& s) { s.fruitsTypesNumber = 15; },
        [](auto& s) { s.outOfBallsAt = std::numeric_limits<int64_t>::max(); }, // the cooldown starts anew itself
        [](auto& s) { s.drawIndex = -1; },                                     // the card deals a new list itself
        [](auto& s) {
            (*s.shopItemOwned)[8] = true;
            // The same skin 8 is replaced in the repair test. Owning it, set just above, is what
            // makes it valid here.
            s.shopItemUsed = 8;
        },
        [](auto& s) { s.rewardTimer = std::vector<float>(10, 2.3e9f); }, // reckoned again from the time stamps
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Taken from the player as the previous case left it, so the changes pile up and later
        // cases load with the earlier ones in place.
        PlayerDataToSave kept(player);
        cases[i](kept);
        ASSERT_TRUE(Succeeded(SaveData::WriteFile(SavePath(), kept)));
        engine::LogCapture log;
        player.Load();
        EXPECT_EQ(PlayerDataToSave(player), kept) << "case " << i;
        // The streamed part is evaluated only when the check fails, so lines()[0] is not read from
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << "case " << i << ": " << log.lines()[0];
    }
}

TEST_F(PlayerDataTest, state_view_names_every_field_and_the_saved_counts) {
    const auto json = player.ToJson();
    // Counts the top-level keys, so a field added to or dropped from the view has to be followed
    // here.
    EXPECT_EQ(json.size(), 32u);
    EXPECT_EQ(json["fruitsNumber"], std::vector<int32_t>(15, 0));
    EXPECT_EQ(json["fruits"][5]["fruitType"], "Kiwi");
    // An absent list appears as null under its key; the key is not left out.
    EXPECT_TRUE(json["rewardTimer"].is_null());
    player.ChangeCurrencyValue(RewardType::HardCurrency, 0.12f);
    // 0.12f widened to a double would print as 0.11999999731779099. The view has to give the short
    // decimal form.
    EXPECT_EQ(player.ToJson()["hardCurrencyNumber"].dump(), "0.12");
}

// Each text breaks one rule, and the line must name the exact place, down to the list index. 1e400
// does not fit a double, so the whole text is refused; 1e39 fits a double but not a float, so only
// its member is named. 9223372036854775808 is one more than the largest int64_t. None is a
// FruitType but not a kind a fruit entry may have.
TEST(PlayerDataNewPlayerFile, bad_file_gives_its_one_line_and_changes_nothing) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"({"ballsNumber": -3})", "ballsNumber: expected a whole number >= 0"},
        {R"({"softCurrencyNumber": -1})", "softCurrencyNumber: expected a number >= 0"},
        {R"({"softCurrencyNumber": 1e400})", "expected a JSON object (a number beyond range)"},
        {R"({"hardCurrencyNumber": 1e39})", "hardCurrencyNumber: expected a number"},
        {R"({"outOfBallsAt": 9223372036854775808})", "outOfBallsAt: expected a whole number >= 0"},
        {R"({"isTuto": 1})", "isTuto: expected true or false"},
        {R"({"drawNumbers": "1,2"})", "drawNumbers: expected null or a list"},
        {R"({"gridNumbersSave": [0, 0.5]})", "gridNumbersSave[1]: expected a whole number >= 0"},
        {R"({"rewardTimer": [1, -1]})", "rewardTimer[1]: expected a number >= 0"},
        {R"({"fruits": [{"fruitType": "Mango", "sprite": "m", "number": 0}]})",
         "fruits[0].fruitType: expected a fruit kind, Apple to Watermelon"},
        {R"({"fruits": [{"fruitType": "None", "sprite": "m", "number": 0}]})",
         "fruits[0].fruitType: expected a fruit kind, Apple to Watermelon"},
        {R"({"fruits": [{"fruitType": "Kiwi", "sprite": "k", "number": 0},
                        {"fruitType": "Kiwi", "sprite": "k", "number": 0}]})",
         "fruits[1].fruitType: expected a fruit kind not listed before"},
        {R"({"fruits": [{"fruitType": "Kiwi", "number": 0}]})", "fruits[0].sprite: expected a value (missing)"},
        {R"({"fruits": [{"fruitType": "Kiwi", "sprite": "k", "number": 0, "colour": 1}]})",
         "fruits[0].colour: unknown key"},
        {R"({"fruits": [3]})", "fruits[0]: expected an object"},
        {R"({"balls": 50})", "balls: unknown key"},
        {R"({"fruitsNumber": [0]})", "fruitsNumber: unknown key"},
    };
    for (const auto& c : cases) {
        // A new object for each case, compared with an untouched one. In [1, -1] the first entry
        // is fine and the second is not, so a parser that stored values as it went would show
        // here.
        PlayerData player;
        EXPECT_EQ(player.ParseNewPlayer(c.text).fault().line, std::string("content/newplayer.json: ") + c.line)
            << c.text;
        EXPECT_EQ(player.ToJson(), PlayerData().ToJson()) << c.text;
    }
}

// Parsing works on top of the present state: an omitted key keeps its value, while an explicit
// null makes an optional list absent.
TEST(PlayerDataNewPlayerFile, values_it_leaves_out_keep_those_before) {
    PlayerData player;
    ASSERT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    ASSERT_TRUE(Succeeded(player.ParseNewPlayer(R"({"ballsNumber": 7, "drawNumbers": null})")));
    EXPECT_EQ(player.BallsNumber(), 7);
    EXPECT_EQ(player.DrawNumbers(), std::nullopt);
    EXPECT_EQ(player.Fruits().size(), 15u);
    EXPECT_TRUE(player.IsTuto());
}

} // namespace
} // namespace Data
