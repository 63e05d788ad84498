#pragma once

#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace game::sound {

/// The player's two switches, kept in their own small file beside the save ("audio.json" in the data folder):
/// {"sound": true, "music": true}.
struct AudioFlags {
    bool sound = true;
    bool music = true;

    bool operator==(const AudioFlags&) const = default;
};

inline constexpr const char* kAudioSettingsFile = "audio.json";

/// The flags of the file; both on when there is none yet, and when it cannot be read (with a warning): a damaged
/// file never silences the game for good.
AudioFlags ReadAudioFlags(const std::filesystem::path& file);
/// Replaces the file whole (a killed write leaves the old one).
engine::Result<> WriteAudioFlags(const std::filesystem::path& file, AudioFlags flags);

} // namespace game::sound
