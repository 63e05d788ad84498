#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/recording_output.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_content.h"

namespace game::sound::testing {

/// The shipped sounds file; a fault fails the test that reads it.
inline SoundContent ShippedSounds() {
    auto loaded = LoadSoundContent(TUMBLO_CONTENT_DIR);
    if (!loaded) {
        ADD_FAILURE() << loaded.fault().line;
        return {};
    }
    return *std::move(loaded);
}

/// The game's sound on a fixture's engine, recorded with its timeline (so it can be mixed), its switches kept in a
/// fresh folder. Added to a screen fixture as a member, after the fixture's engine.
class RecordedSound {
public:
    explicit RecordedSound(engine::Engine& engine, SoundContent content = ShippedSounds()) : engine_(engine) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumblo-sound-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
        Restart(std::move(content));
    }
    ~RecordedSound() {
        sound.reset();
        std::filesystem::remove_all(folder);
    }

    /// A new sound over the same switches file, as the next start of the game has.
    void Restart(SoundContent content = ShippedSounds()) {
        sound.reset();
        auto output = std::make_unique<engine::audio::RecordingOutput>(true);
        recording = output.get();
        sound = std::make_unique<GameSound>(engine_, std::move(content), std::move(output), settingsFile());
    }

    std::filesystem::path settingsFile() const { return folder / kAudioSettingsFile; }
    engine::audio::Audio& audio() { return sound->audio(); }
    std::vector<std::string> Played() { return recording->TakePlayed(); }
    /// Everything played so far, mixed.
    std::vector<float> Mix() {
        auto mix = recording->MixDown();
        EXPECT_TRUE(mix) << mix.fault().line;
        return mix ? *std::move(mix) : std::vector<float>();
    }

    std::filesystem::path folder;
    std::unique_ptr<GameSound> sound;
    engine::audio::RecordingOutput* recording = nullptr;

private:
    engine::Engine& engine_;
};

} // namespace game::sound::testing
