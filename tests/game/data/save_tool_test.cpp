/*
 * Runs the save tool in process and checks its two commands: dump, which prints a save as JSON,
 * and write, which turns JSON into a save and fills in what is left out from a content folder's
 * new player. RunTool hands over arguments and text and gathers the status and both outputs.
 * Status 0 means done, 1 bad input and 2 a wrong command line; after 1 or 2 the tests also compare
 * the target file byte for byte with what it held before.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/data/player_data.h"
#include "game/data/save_data.h"
#include "game/data/save_tool.h"
#include "support/result.h"
#include "tests/game/data/temp_folder.h"
#include "tests/game/data/typical_state.h"

namespace Data {
namespace {

using game::content::kMaxFileBytes;

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

ToolRun RunTool(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = RunSaveTool(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Gives an empty text for a file that cannot be opened, so a comparison with earlier content also
// notices a file that vanished.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SaveToolTest : public ::testing::Test {
protected:
    /// A content folder of its own whose new player is the shipped one with these changes.
    std::string ContentWithNewPlayer(const nlohmann::json& changes) {
        const auto content = folder.path() / "content";
        std::filesystem::create_directories(content);
        std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "newplayer.json");
        nlohmann::json newPlayer = nlohmann::json::parse(in);
        // update replaces whole top-level values and keeps the other keys, so the file stays
        // complete. Every call writes to the same folder: a second one in a test would replace the
        // first one's new player.
        newPlayer.update(changes);
        std::ofstream(content / "newplayer.json") << newPlayer.dump();
        return content.string();
    }

    Testing::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in that order.
    std::string file = (folder.path() / "player.sav").string();
};

TEST_F(SaveToolTest, dump_names_the_31_members_with_lists_as_arrays_or_null) {
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(file, Testing::TypicalState())));
    const auto run = RunTool({"dump", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.size(), 31u);
    // The float must print in its own shortest form. Widened to double first, 0.12f would appear
    // as 0.11999999731779099.
    EXPECT_EQ(json["hardCurrencyNumber"].dump(), "0.12");
    EXPECT_EQ(json["softCurrencyNumber"], -1234.5678);
    EXPECT_EQ(json["drawNumbers"].size(), 75u);
    EXPECT_EQ(json["rewardCollectedAt"].size(), 10u);
    EXPECT_TRUE(json["rewardTimer"].is_null());
    EXPECT_TRUE(run.err.empty());
}

TEST_F(SaveToolTest, write_of_a_dump_gives_back_the_same_state) {
    const auto typical = Testing::TypicalState();
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(file, typical)));
    const auto dump = RunTool({"dump", file}).out;
    const std::string copy = (folder.path() / "copy.sav").string();
    // A member missing from the dump would come back with a new player's value, which the
    // comparison below notices wherever the two differ.
    ASSERT_EQ(RunTool({"write", copy}, dump).status, 0);
    const auto read = SaveData::ReadFile(copy);
    ASSERT_TRUE(Succeeded(read));
    EXPECT_EQ(*read, typical);
}

TEST_F(SaveToolTest, write_gives_the_members_left_out_a_new_players_values) {
    PlayerData newPlayer;
    ASSERT_TRUE(Succeeded(newPlayer.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    ASSERT_EQ(RunTool({"write", file}, "{}").status, 0);
    const auto read = SaveData::ReadFile(file);
    ASSERT_TRUE(Succeeded(read));
    EXPECT_EQ(*read, PlayerDataToSave(newPlayer));

    // Another content folder's new player, under the members the input names.
    const auto content = ContentWithNewPlayer({{"ballsNumber", 77}, {"keysNumber", 4}});
    const auto run =
        RunTool({"--content", content, "write", file}, R"({"keysNumber": 2, "buildingOwned": [true, false]})");
    ASSERT_EQ(run.status, 0) << run.err;
    PlayerData variant;
    ASSERT_TRUE(Succeeded(variant.LoadNewPlayer(content)));
    // The expected state starts as the variant's new player and takes the two named members on
    // top: keysNumber goes from 4 to 2, buildingOwned is replaced whole by two entries, and
    // ballsNumber keeps 77, which shows that the --content folder was read.
    PlayerDataToSave expected(variant);
    expected.keysNumber = 2;
    expected.buildingOwned = std::vector<bool>{true, false};
    const auto written = SaveData::ReadFile(file);
    ASSERT_TRUE(Succeeded(written));
    EXPECT_EQ(*written, expected);
    EXPECT_EQ(written->ballsNumber, 77);
}

TEST_F(SaveToolTest, bad_input_gives_one_line_status_1_and_leaves_the_target_untouched) {
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(file, Testing::TypicalState())));
    const auto before = Contents(file);
    // Valid JSON with a value that is refused: the message has to name the content folder's file,
    // not the input.
    const auto brokenContent = ContentWithNewPlayer({{"ballsNumber", -1}});
    auto json = Testing::TypicalState().ToJson();
    auto extra = json;
    extra["colour"] = 1;
    auto forged = json;
    forged["colour\nerror: saves lost"] = 1;
    auto wrongType = json;
    wrongType["ballsNumber"] = "many";
    auto wrongList = json;
    // The braces make an array, [true, 2], as the elements are not pairs of key and value. The
    // message counts from 0 and so names entry 1.
    wrongList["shopItemOwned"] = {true, 2};
    auto hugeCount = json;
    // This is 2^64 - 1, which would turn into -1 if it were narrowed to 32 bits unchecked. 1e39
    // below fits a double but not a float, whose largest value is about 3.4e38.
    hugeCount["ballsNumber"] = 18446744073709551615u;
    auto floatBeyond = json;
    floatBeyond["hardCurrencyNumber"] = 1e39;
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* error;
    } cases[] = {
        {{"write", file}, "", "standard input: expected a JSON object (not valid JSON at line 1, column 1)"},
        {{"write", file}, "[1, 2]", "standard input: expected a JSON object"},
        {{"write", file}, "{\"ballsNumber\": ", "standard input: expected a JSON object (not valid JSON"},
        {{"write", file}, "{\"ballsNumber\": 1e400}", "standard input: expected a JSON object (a number beyond range)"},
        {{"write", file}, std::string(kMaxFileBytes + 1, ' '), "standard input: larger than 1048576 bytes"},
        {{"write", file}, extra.dump(), "standard input: colour: unknown key"},
        {{"write", file}, forged.dump(), "standard input: colour\\nerror: saves lost: unknown key"},
        {{"write", file}, wrongType.dump(), "standard input: ballsNumber: expected a whole number"},
        {{"write", file}, hugeCount.dump(), "standard input: ballsNumber: expected a whole number from -2147483648"},
        {{"write", file}, floatBeyond.dump(), "standard input: hardCurrencyNumber: expected a number"},
        {{"write", file}, wrongList.dump(), "standard input: shopItemOwned[1]: expected true or false"},
        {{"dump", file + ".absent"}, "", ".absent: "},
        {{"--content", file + ".absent", "write", file}, json.dump(), ".absent: no such folder"},
        {{"--content", file, "write", file}, json.dump(), "player.sav: not a folder"},
        {{"--content", brokenContent, "write", file}, json.dump(), "newplayer.json: ballsNumber: expected"},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(c.args, c.input);
        EXPECT_EQ(run.status, 1) << c.error;
        EXPECT_TRUE(run.out.empty());
        // rfind from position 0 finds a match at the start or nowhere, so this tests the prefix.
        EXPECT_EQ(run.err.rfind("tumblo-save: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // Counting line breaks is what catches the forged key above: printed raw, it would make
        // two lines.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Contents(file), before);
    }
}

TEST_F(SaveToolTest, a_command_line_of_neither_form_gives_the_usage_line_and_status_2) {
    ASSERT_TRUE(Succeeded(SaveData::WriteFile(file, Testing::TypicalState())));
    const auto before = Contents(file);
    const std::vector<std::string> commandLines[] = {
        {"--content", TUMBLO_CONTENT_DIR, "dump", file},
        {"--content"},
        {"write"},
        {"load", file},
        {"--help", "dump", file},
        {},
    };
    for (const auto& args : commandLines) {
        // The input is a complete, valid state, so the command line alone is at fault.
        const auto run = RunTool(args, Testing::TypicalState().ToJson().dump());
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err.rfind("tumblo-save: usage: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Contents(file), before);
    }
}

TEST_F(SaveToolTest, dump_of_an_unreadable_file_fails_without_moving_it) {
    // PlayerData::Load moves such a file aside; the tool must leave it in place, with its name and
    // bytes as they were.
    std::ofstream(file) << "not a save";
    const auto run = RunTool({"dump", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no stream header"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(file), "not a save");
}

} // namespace
} // namespace Data
