#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/save_data.h"
#include "game/data/save_tool.h"
#include "tests/game/data/temp_folder.h"
#include "tests/game/data/typical_state.h"

namespace Data {
namespace {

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

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SaveToolTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    std::string file = (folder.path() / "player.sav").string();
};

TEST_F(SaveToolTest, dump_names_the_31_members_with_lists_as_arrays_or_null) {
    ASSERT_EQ(SaveData::WriteFile(file, Testing::TypicalState()), std::nullopt);
    const auto run = RunTool({"dump", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.size(), 31u);
    EXPECT_EQ(json["hardCurrencyNumber"].dump(), "0.12");
    EXPECT_EQ(json["softCurrencyNumber"], -1234.5678);
    EXPECT_EQ(json["drawNumbers"].size(), 75u);
    EXPECT_EQ(json["rewardCollectedAt"].size(), 10u);
    EXPECT_TRUE(json["rewardTimer"].is_null());
    EXPECT_TRUE(run.err.empty());
}

TEST_F(SaveToolTest, write_of_a_dump_gives_back_the_same_state) {
    const auto typical = Testing::TypicalState();
    ASSERT_EQ(SaveData::WriteFile(file, typical), std::nullopt);
    const auto dump = RunTool({"dump", file}).out;
    const std::string copy = (folder.path() / "copy.sav").string();
    ASSERT_EQ(RunTool({"write", copy}, dump).status, 0);
    std::string error;
    EXPECT_EQ(SaveData::ReadFile(copy, error), typical) << error;
}

TEST_F(SaveToolTest, bad_input_gives_one_line_status_1_and_leaves_the_target_untouched) {
    ASSERT_EQ(SaveData::WriteFile(file, Testing::TypicalState()), std::nullopt);
    const auto before = Contents(file);
    auto json = Testing::TypicalState().ToJson();
    auto without = json;
    without.erase("chest");
    auto extra = json;
    extra["colour"] = 1;
    auto wrongType = json;
    wrongType["ballsNumber"] = "many";
    auto wrongList = json;
    wrongList["shopItemOwned"] = {true, 2};
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* error;
    } cases[] = {
        {{"write", file}, "", "standard input: expected one JSON object"},
        {{"write", file}, "[1, 2]", "standard input: expected one JSON object"},
        {{"write", file}, "{\"ballsNumber\": ", "standard input: expected one JSON object"},
        {{"write", file}, without.dump(), "standard input: chest: expected a value, but the field is missing"},
        {{"write", file}, extra.dump(), "standard input: colour: unknown field"},
        {{"write", file}, wrongType.dump(), "standard input: ballsNumber: expected a whole number"},
        {{"write", file}, wrongList.dump(), "standard input: shopItemOwned[1]: expected true or false"},
        {{"dump", file + ".absent"}, "", ".absent: "},
        {{"write"}, "", "usage: "},
        {{"load", file}, "", "usage: "},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(c.args, c.input);
        EXPECT_EQ(run.status, 1) << c.error;
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err.rfind("tumblo-save: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Contents(file), before);
    }
}

TEST_F(SaveToolTest, dump_of_an_unreadable_file_fails_without_moving_it) {
    std::ofstream(file) << "not a save";
    const auto run = RunTool({"dump", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no stream header"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(file), "not a save");
}

} // namespace
} // namespace Data
