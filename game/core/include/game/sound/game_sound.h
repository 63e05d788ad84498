#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/output.h"
#include "engine/core/display_object.h"
#include "engine/core/engine.h"
#include "game/sound/audio_settings.h"
#include "game/sound/sound_content.h"

namespace engine::audio {
class RecordingOutput;
}

namespace game::sound {

/// The game's sound around one engine: the sounds and loops of content/sounds.json through an output, the player's
/// two switches kept in their settings file, and after every frame what the engine says: the app away or back
/// (everything holds, then goes on), the screen's loop (content/sounds.json "screens"), the time gone by.
/// The game's code plays through `Play` below, which finds the sound of the engine it runs on.
class GameSound {
public:
    /// `settingsFile` keeps the switches (read now, written on each change); none keeps them in memory.
    GameSound(engine::Engine& engine, SoundContent content, std::unique_ptr<engine::audio::Output> output,
              std::optional<std::filesystem::path> settingsFile = std::nullopt);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    /// The sound of the engine, or nullptr (a test's bare screen).
    static GameSound* Of(const engine::Engine& engine);

    engine::audio::Audio& audio() { return audio_; }
    const engine::audio::Audio& audio() const { return audio_; }
    /// The output when it records (headless), else nullptr.
    engine::audio::RecordingOutput* recording();

    /// The switches: at once, and kept for the next start.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool soundOn() const { return audio_.soundOn(); }
    bool musicOn() const { return audio_.musicOn(); }

    /// After a frame: the app's focus and pause, the screen's loop, the frame's time.
    void EndFrame();

private:
    void Keep();

    engine::Engine& engine_;
    std::map<std::string, std::string, std::less<>> musicOfScreen_;
    engine::audio::Audio audio_;
    std::optional<std::filesystem::path> settingsFile_;
    /// Gone with this object: the engine's frame listener then does nothing.
    std::shared_ptr<GameSound*> self_;
};

/// Plays a sound on the engine's sound, if it has one; `variant` picks a pitched sound's pitch.
void Play(const engine::Engine& engine, std::string_view sound, int variant = 0);
/// The same from a behaviour or any component, on the engine of its screen.
void Play(const engine::Component& from, std::string_view sound, int variant = 0);

} // namespace game::sound
