#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/data/player_data_to_save.h"

namespace Data {

class PlayerData;

/// Writes and reads the save file "player.sav": one MS-NRBF stream holding one `PlayerDataToSave`.
class SaveData {
public:
    static constexpr const char* kFileName = "player.sav";

    /// "player.sav" in `folder`.
    static std::filesystem::path SavePath(const std::filesystem::path& folder);

    /// Writes the snapshot of `_playerData` to the save file of its data folder (see `WriteFile`).
    static engine::Result<> SavePlayer(const PlayerData& _playerData);
    /// The snapshot in the save file of `folder`, or nothing. A missing file logs "Save file not found in <path>";
    /// a file that cannot be read as a snapshot is moved aside to "player.sav.unreadable-<ticks>" with one log line,
    /// so that the new player's first save does not replace it.
    static std::optional<PlayerDataToSave> LoadPlayer(const std::filesystem::path& folder);

    /// Writes `snapshot` to `file` through a temporary file in the same folder renamed over it, never through a link,
    /// so that an interrupted write leaves the old file whole (`engine::platform::ReplaceFile`).
    static engine::Result<> WriteFile(const std::filesystem::path& file, const PlayerDataToSave& snapshot);
    /// The same with the snapshot's bytes (`Encode`).
    static engine::Result<> WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
    /// Reads a snapshot from `file`.
    static engine::Result<PlayerDataToSave> ReadFile(const std::filesystem::path& file);

    /// The MS-NRBF stream of a snapshot.
    static std::vector<uint8_t> Encode(const PlayerDataToSave& snapshot);
    /// A snapshot from untrusted bytes, or why they hold none. Never reads outside `bytes` nor allocates more than a
    /// small multiple of their size.
    static engine::Result<PlayerDataToSave> Decode(std::span<const uint8_t> bytes);
};

} // namespace Data
