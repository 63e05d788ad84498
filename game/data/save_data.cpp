/*
 * Writes the player's save file and reads it back at start. SavePlayer takes a snapshot, encodes
 * it and hands the bytes to ReplaceFile; LoadPlayer goes through ReadFile to Decode. A missing
 * file and an unreadable one both give the caller no snapshot, but the unreadable one is first
 * renamed, so that the next save does not overwrite it.
 */
#include "game/data/save_data.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/data/player_data.h"

namespace Data {
namespace {

namespace fs = std::filesystem;

// A save is a few kilobytes; anything much larger is not one of ours, and is not read into memory.
constexpr std::uintmax_t kMaxSaveBytes = 1 << 20;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// errno holds the latest failure only, so call this straight after the call that failed.
std::string Reason() {
    return std::strerror(errno);
}

} // namespace

fs::path SaveData::SavePath(const fs::path& folder) {
    return folder / kFileName;
}

engine::Result<> SaveData::SavePlayer(const PlayerData& _playerData) {
    return WriteFile(SavePath(_playerData.DataFolder()), PlayerDataToSave(_playerData));
}

engine::Result<> SaveData::WriteFile(const fs::path& file, const PlayerDataToSave& snapshot) {
    if (auto written = engine::platform::ReplaceFile(file, Encode(snapshot)); !written) {
        return engine::Fault{"Could not write the save file " + written.fault().line};
    }
    return {};
}

engine::Result<PlayerDataToSave> SaveData::ReadFile(const fs::path& file) {
    std::error_code status;
    const auto size = fs::file_size(file, status);
    // A missing file ends here too, with the system's message as the fault.
    if (status) {
        return engine::Fault{status.message()};
    }
    // Checked before the buffer is allocated. Exactly 1048576 bytes still pass; one more is
    // refused.
    if (size > kMaxSaveBytes) {
        return engine::Fault{std::to_string(size) + " bytes, far more than any save"};
    }
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return engine::Fault{Reason()};
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // Trims the buffer to what fread delivered, so no zero padding is decoded if the file shrank
    // after its size was taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    return Decode(bytes);
}

std::optional<PlayerDataToSave> SaveData::LoadPlayer(const fs::path& folder) {
    const auto path = SavePath(folder);
    std::error_code status;
    // Only a definite "not there" counts as a new player. If the check itself fails, for example
    // on folder permissions, the code goes on to ReadFile and the failure is logged as an error.
    if (!fs::exists(path, status) && !status) {
        engine::Log::Debug("Save file not found in " + path.string());
        return std::nullopt;
    }
    auto snapshot = ReadFile(path);
    if (snapshot) {
        return *std::move(snapshot);
    }
    const std::string& error = snapshot.fault().line;
    // Replacing an unreadable save with a new player's first save would lose it for good; keep it beside.
    auto aside = path;
    // The time in the name keeps files set aside at different times apart.
    aside += ".unreadable-" + std::to_string(engine::SystemClock().Now());
    std::error_code moved;
    // The error_code overload reports failure without throwing, so loading goes on even if the
    // rename fails.
    fs::rename(path, aside, moved);
    if (moved) {
        engine::Log::Error("Save file " + path.string() + " unreadable (" + error + ") and could not be moved aside (" +
                           moved.message() + "); starting a new player");
    } else {
        engine::Log::Error("Save file " + path.string() + " unreadable (" + error + "); moved to " + aside.string() +
                           ", starting a new player");
    }
    return std::nullopt;
}

} // namespace Data
