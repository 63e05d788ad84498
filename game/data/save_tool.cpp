/*
 * Turns a two-word command line into one of two conversions: dump reads a save file and prints its
 * snapshot as indented JSON, write builds a snapshot from JSON on standard input and stores it.
 * The streams are handed in by the caller, and a failure gives one prefixed line on err and the
 * return value 1.
 */
#include "game/data/save_tool.h"

#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "game/data/json_fields.h"
#include "game/data/save_data.h"

namespace Data {
namespace {

constexpr const char* kUsage = "usage: tumblo-save dump FILE | tumblo-save write FILE < state.json";

int Failure(std::ostream& err, const std::string& line) {
    err << "tumblo-save: " << line << '\n';
    return 1;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto snapshot = SaveData::ReadFile(file, error);
    if (!snapshot) {
        return Failure(err, file + ": " + error);
    }
    out << snapshot->ToJson().dump(2) << '\n';
    return 0;
}

int Write(const std::string& file, std::istream& in, std::ostream& err) {
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::string error;
    // One error string serves both steps: FromJson is skipped when parsing fails, so the first
    // message survives. The file is not touched until a whole snapshot exists.
    const auto json = JsonFields::ParseText(text, "standard input", error);
    const auto snapshot = json ? PlayerDataToSave::FromJson(*json, "standard input", error) : std::nullopt;
    if (!snapshot) {
        return Failure(err, error);
    }
    if (const auto failed = SaveData::WriteFile(file, *snapshot)) {
        return Failure(err, *failed);
    }
    return 0;
}

} // namespace

int RunSaveTool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "dump") {
        return Dump(args[1], out, err);
    }
    if (args.size() == 2 && args[0] == "write") {
        return Write(args[1], in, err);
    }
    return Failure(err, kUsage);
}

} // namespace Data
