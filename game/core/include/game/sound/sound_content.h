#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/sound_bank.h"
#include "engine/core/result.h"

namespace game::sound {

/// content/sounds.json: every sound of the game (its files, gain and voice limits), the music loops, and which loop
/// each screen plays. The files lie in the content folder (content/sounds/) and are checked as the file is read:
/// mono 16-bit WAV at the bank's rate.
struct SoundContent {
    engine::audio::SoundBank bank;
    /// The loop of each screen that has one, by screen name.
    std::map<std::string, std::string, std::less<>> musicOfScreen;
};

engine::Result<SoundContent> LoadSoundContent(const std::filesystem::path& contentDir);
/// The same from the file's text; the sound files are looked for in `contentDir`.
engine::Result<SoundContent> ParseSoundContent(std::string_view text, const std::filesystem::path& contentDir);

} // namespace game::sound
