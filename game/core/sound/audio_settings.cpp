/*
 * Loads and stores the sound and music switches as a small JSON object. Reading never reports
 * failure to the caller, while writing returns its result.
 */
#include "game/sound/audio_settings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/content/content_reader.h"

namespace game::sound {

AudioFlags ReadAudioFlags(const std::filesystem::path& file) {
    std::error_code missing;
    // A file that is not there gives the default flags with no warning; the error code overload
    // keeps a failed lookup from throwing.
    if (!std::filesystem::exists(file, missing)) {
        return {};
    }
    content::ContentReader reader(file.string());
    const nlohmann::json root = reader.ParseFile(file);
    reader.RefuseUnknownKeys(root, "", {"sound", "music"});
    AudioFlags flags;
    flags.sound = reader.Bool(root, "", "sound");
    flags.music = reader.Bool(root, "", "music");
    // One bad key discards both flags, even if the other was read correctly.
    if (!reader.ok()) {
        engine::Log::Warning(reader.error() + "; sound and music are on");
        return {};
    }
    return flags;
}

engine::Result<> WriteAudioFlags(const std::filesystem::path& file, AudioFlags flags) {
    const std::string text = nlohmann::json{{"sound", flags.sound}, {"music", flags.music}}.dump() + "\n";
    return engine::platform::ReplaceFile(
        file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace game::sound
