/*
 * Ties the audio mixer to an engine: it picks the music from the current screen, suspends audio
 * with the engine and keeps the player's switches in a file. Each GameSound registers itself in a
 * list by engine, so that Play can find it from any component. A frame listener drives EndFrame.
 */
#include "game/sound/game_sound.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/recording_output.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace game::sound {
namespace {

// The sound of each engine alive, found by the engine (main thread only).
std::vector<std::pair<const engine::Engine*, GameSound*>>& Attached() {
    static std::vector<std::pair<const engine::Engine*, GameSound*>> attached;
    return attached;
}

} // namespace

GameSound::GameSound(engine::Engine& engine, SoundContent content, std::unique_ptr<engine::audio::Output> output,
                     std::optional<std::filesystem::path> settingsFile)
    : engine_(engine), musicOfScreen_(std::move(content.musicOfScreen)),
      audio_(std::move(content.bank), std::move(output)), settingsFile_(std::move(settingsFile)),
      self_(std::make_shared<GameSound*>(this)) {
    // The flags go straight to the mixer and not through the setters below, which would write the
    // file back at once.
    if (settingsFile_) {
        const AudioFlags flags = ReadAudioFlags(*settingsFile_);
        audio_.SetSoundOn(flags.sound);
        audio_.SetMusicOn(flags.music);
    }
    Attached().emplace_back(&engine_, this);
    // The listener holds only a weak pointer to self_, so after this object is destroyed the lock
    // fails and the call does nothing.
    engine_.AddFrameListener([weak = std::weak_ptr<GameSound*>(self_)] {
        if (const auto self = weak.lock()) {
            (*self)->EndFrame();
        }
    });
}

GameSound::~GameSound() {
    std::erase(Attached(), std::pair<const engine::Engine*, GameSound*>(&engine_, this));
}

// Searches from the back, so the GameSound attached last wins if an engine has several. Returns
// null if it has none.
GameSound* GameSound::Of(const engine::Engine& engine) {
    const auto& attached = Attached();
    auto found = std::find_if(attached.rbegin(), attached.rend(),
                              [&engine](const auto& entry) { return entry.first == &engine; });
    return found == attached.rend() ? nullptr : found->second;
}

// Null when the output is of another kind.
engine::audio::RecordingOutput* GameSound::recording() {
    return dynamic_cast<engine::audio::RecordingOutput*>(&audio_.output());
}

void GameSound::SetSoundOn(bool on) {
    audio_.SetSoundOn(on);
    Keep();
}

void GameSound::SetMusicOn(bool on) {
    audio_.SetMusicOn(on);
    Keep();
}

// Reads the flags back from the mixer, so a setter must change the mixer first. A failed write is
// only logged, and the new setting still holds for this run.
void GameSound::Keep() {
    if (!settingsFile_) {
        return;
    }
    if (auto kept = WriteAudioFlags(*settingsFile_, {audio_.soundOn(), audio_.musicOn()}); !kept) {
        engine::Log::Warning("the sound settings cannot be kept: " + kept.fault().line);
    }
}

void GameSound::EndFrame() {
    audio_.SetSuspended(engine_.paused() || !engine_.focused());
    const engine::Screen* screen = engine_.screen();
    // With no screen, or a screen without an entry, PlayMusic gets an empty name.
    auto loop = screen != nullptr ? musicOfScreen_.find(screen->name()) : musicOfScreen_.end();
    audio_.PlayMusic(loop != musicOfScreen_.end() ? std::string_view(loop->second) : std::string_view());
    audio_.EndFrame(engine_.time().realtimeDelta);
}

// Does nothing when the engine has no GameSound attached.
void Play(const engine::Engine& engine, std::string_view sound, int variant) {
    if (GameSound* game = GameSound::Of(engine)) {
        game->audio().Play(sound, variant);
    }
}

void Play(const engine::Component& from, std::string_view sound, int variant) {
    Play(from.engine(), sound, variant);
}

} // namespace game::sound
