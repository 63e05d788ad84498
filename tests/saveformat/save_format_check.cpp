// The save file against the runtime's own serialiser: each reads what the other wrote, with every value, and the
// two write the same bytes.

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "game/data/save_data.h"
#include "tests/game/data/temp_folder.h"
#include "tests/game/data/typical_state.h"
#include "tests/support/result.h"

namespace Data {
namespace {

struct State {
    const char* name;
    // Called afresh for each use, so two calls must give equal data.
    PlayerDataToSave (*build)();
};

// The names become part of the runtime program's modes ("write-typical", "check-fresh") and of the
// file names, so that program must know each one.
const State kStates[] = {{"typical", Testing::TypicalState}, {"fresh", Testing::FreshState}};

// Gives the raw status of std::system, where 0 means that the command ran and exited with 0. The
// single quotes keep a path with spaces one argument; the path must hold no single quote itself.
int Mono(const std::string& mode, const std::filesystem::path& file) {
    const std::string command = "mono '" TUMBLO_SAVEFORMAT_CHECK "' " + mode + " '" + file.string() + "'";
    return std::system(command.c_str());
}

std::string Contents(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes as they are. A file that can't be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class MonoSaveFormat : public ::testing::Test {
protected:
    std::filesystem::path Ours(const State& state) {
        const auto file = folder.path() / (std::string("ours-") + state.name + ".sav");
        // An ASSERT needs a function returning void, so a failed write is recorded and the path
        // still returned.
        EXPECT_TRUE(Succeeded(SaveData::WriteFile(file, state.build())));
        return file;
    }
    std::filesystem::path Theirs(const State& state) {
        const auto file = folder.path() / (std::string("theirs-") + state.name + ".sav");
        EXPECT_EQ(Mono(std::string("write-") + state.name, file), 0);
        return file;
    }

    Testing::TempFolder folder;
};

TEST_F(MonoSaveFormat, runtime_reads_every_member_of_our_saves) {
    for (const auto& state : kStates) {
        EXPECT_EQ(Mono(std::string("check-") + state.name, Ours(state)), 0) << state.name;
    }
}

TEST_F(MonoSaveFormat, we_read_every_member_of_the_runtime_saves) {
    for (const auto& state : kStates) {
        const auto read = SaveData::ReadFile(Theirs(state));
        // Must end the test on a failure, since the next line takes the value out of the result.
        ASSERT_TRUE(Succeeded(read)) << state.name;
        EXPECT_EQ(*read, state.build()) << state.name;
    }
}

TEST_F(MonoSaveFormat, we_write_the_same_bytes_as_the_runtime) {
    for (const auto& state : kStates) {
        EXPECT_EQ(Contents(Ours(state)), Contents(Theirs(state))) << state.name;
    }
}

} // namespace
} // namespace Data
