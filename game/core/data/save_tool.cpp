/*
 * Implements a command-line tool that prints a save file as JSON or builds one from JSON on
 * standard input. RunSaveTool parses the arguments into a Command, then dispatches to Dump or
 * Write, which report the first failure on the error stream and return its status. Status 0 means
 * success, 1 a failed operation and 2 a malformed command line.
 */
#include "game/data/save_tool.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "game/content/content_reader.h"
#include "game/data/content_folder.h"
#include "game/data/player_data.h"
#include "game/data/save_data.h"

namespace Data {
namespace {

constexpr const char* kUsage = "usage: tumblo-save dump FILE | tumblo-save [--content DIR] write FILE < state.json";
constexpr const char* kHelp =
    "  dump FILE       prints the save file as JSON\n"
    "  write FILE      writes the save file from the JSON on standard input, with the game's own writer\n"
    "  --content DIR   the content folder whose newplayer.json gives the members the JSON leaves out\n"
    "                  (default: the one the game was built from)\n";
/// A command line that is not one of the two forms.
constexpr int kUsageStatus = 2;

// Returns the status along with printing, so a caller can end with a single return statement.
int Failure(std::ostream& err, const std::string& line) {
    err << "tumblo-save: " << line << '\n';
    return 1;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    const auto snapshot = SaveData::ReadFile(file);
    if (!snapshot) {
        return Failure(err, file + ": " + snapshot.fault().line);
    }
    out << snapshot->ToJson().dump(2) << '\n';
    return 0;
}

int Write(const std::string& file, const std::filesystem::path& contentDir, std::istream& in, std::ostream& err) {
    // Checked before standard input is read, so a bad content folder fails without consuming any
    // input.
    if (auto folder = CheckContentFolder(contentDir); !folder) {
        return Failure(err, folder.fault().line);
    }
    PlayerData newPlayer;
    if (const auto loaded = newPlayer.LoadNewPlayer(contentDir); !loaded) {
        return Failure(err, loaded.fault().line);
    }
    constexpr const char* kInput = "standard input";
    game::content::ContentReader reader(kInput);
    const std::string text = reader.ReadText(in);
    if (!reader.ok()) {
        return Failure(err, reader.error());
    }
    // The new player's values are passed as the base for members the JSON leaves out, so
    // LoadNewPlayer has to succeed first.
    const auto snapshot = PlayerDataToSave::ParseJson(text, kInput, PlayerDataToSave(newPlayer));
    if (!snapshot) {
        return Failure(err, snapshot.fault().line);
    }
    // Reached only once the whole input has parsed, so bad JSON never gets as far as the output
    // file.
    if (const auto written = SaveData::WriteFile(file, *snapshot); !written) {
        return Failure(err, written.fault().line);
    }
    return 0;
}

struct Command {
    enum class Kind { Help, Dump, Write };
    Kind kind = Kind::Help;
    std::string file;
    std::filesystem::path contentDir = TUMBLO_CONTENT_DIR;
};

// The command line as one of its forms, or the usage line.
engine::Result<Command> ParseCommand(std::span<const std::string> args) {
    Command command;
    if (args.size() == 1 && args[0] == "--help") {
        return command;
    }
    const bool contentGiven = args.size() >= 2 && args[0] == "--content";
    if (contentGiven) {
        command.contentDir = args[1];
        // Dropping the option leaves the same two-argument form as without it: "--content d write
        // f" becomes "write f". A bare "--content d" leaves nothing, and the size test below
        // rejects it before args[0] is read.
        args = args.subspan(2);
    }
    // Dump uses no content folder, so combining it with --content is a usage error rather than
    // silently ignored.
    if (args.size() != 2 || (args[0] != "write" && (args[0] != "dump" || contentGiven))) {
        return engine::Fault{kUsage};
    }
    command.kind = args[0] == "dump" ? Command::Kind::Dump : Command::Kind::Write;
    command.file = args[1];
    return command;
}

} // namespace

int RunSaveTool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    const engine::Result<Command> command = ParseCommand(args);
    if (!command) {
        err << "tumblo-save: " << command.fault().line << '\n';
        return kUsageStatus;
    }
    switch (command->kind) {
    case Command::Kind::Help:
        out << kUsage << '\n' << kHelp;
        return 0;
    case Command::Kind::Dump:
        return Dump(command->file, out, err);
    case Command::Kind::Write:
        return Write(command->file, command->contentDir, in, err);
    }
    return kUsageStatus;
}

} // namespace Data
