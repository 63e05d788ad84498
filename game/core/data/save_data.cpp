#include "game/data/save_data.h"

#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/regular_file.h"
#include "game/data/player_data.h"

namespace Data {
namespace {

namespace fs = std::filesystem;

// A save is a few kilobytes; anything much larger is not one of ours, and is not read into memory.
constexpr std::size_t kMaxSaveBytes = 1 << 20;

} // namespace

fs::path SaveData::SavePath(const fs::path& folder) {
    return folder / kFileName;
}

engine::Result<> SaveData::SavePlayer(const PlayerData& _playerData) {
    return WriteFile(SavePath(_playerData.DataFolder()), PlayerDataToSave(_playerData));
}

engine::Result<> SaveData::WriteFile(const fs::path& file, const PlayerDataToSave& snapshot) {
    return WriteBytes(file, Encode(snapshot));
}

engine::Result<> SaveData::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
    if (auto written = engine::platform::ReplaceFile(file, bytes); !written) {
        return engine::Fault{"Could not write the save file " + written.fault().line};
    }
    return {};
}

engine::Result<PlayerDataToSave> SaveData::ReadFile(const fs::path& file) {
    // Read as every outside file is: a regular file only (a named pipe never holds the start up), within the limit.
    engine::platform::FileFault fault;
    const auto bytes = engine::platform::ReadRegularFile(file, kMaxSaveBytes, fault);
    if (!bytes) {
        return engine::Fault{fault.kind == engine::platform::FileFault::Kind::TooLarge
                                 ? fault.reason + ", far more than any save"
                                 : fault.reason};
    }
    return Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

std::optional<PlayerDataToSave> SaveData::LoadPlayer(const fs::path& folder) {
    const auto path = SavePath(folder);
    std::error_code status;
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
    aside += ".unreadable-" + std::to_string(engine::SystemClock().Now());
    std::error_code moved;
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
