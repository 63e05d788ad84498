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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason() {
    return std::strerror(errno);
}

} // namespace

fs::path SaveData::SavePath(const fs::path& folder) {
    return folder / kFileName;
}

std::optional<std::string> SaveData::SavePlayer(const PlayerData& _playerData) {
    return WriteFile(SavePath(_playerData.DataFolder()), PlayerDataToSave(_playerData));
}

std::optional<std::string> SaveData::WriteFile(const fs::path& file, const PlayerDataToSave& snapshot) {
    return WriteBytes(file, Encode(snapshot));
}

std::optional<std::string> SaveData::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
    if (auto reason = engine::platform::ReplaceFile(file, bytes)) {
        return "Could not write the save file " + *reason;
    }
    return std::nullopt;
}

std::optional<PlayerDataToSave> SaveData::ReadFile(const fs::path& file, std::string& error) {
    std::error_code status;
    const auto size = fs::file_size(file, status);
    if (status) {
        error = status.message();
        return std::nullopt;
    }
    if (size > kMaxSaveBytes) {
        error = std::to_string(size) + " bytes, far more than any save";
        return std::nullopt;
    }
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = Reason();
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    return Decode(bytes, error);
}

std::optional<PlayerDataToSave> SaveData::LoadPlayer(const fs::path& folder) {
    const auto path = SavePath(folder);
    std::error_code status;
    if (!fs::exists(path, status) && !status) {
        engine::Log::Debug("Save file not found in " + path.string());
        return std::nullopt;
    }
    std::string error;
    if (auto snapshot = ReadFile(path, error)) {
        return snapshot;
    }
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
