#include "engine/mixer/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/log.h"
#include "engine/platform/regular_file.h"

namespace engine::mixer {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: a tap is heard at once.
constexpr int kBufferFrames = 1024;
// The two channels that take turns with the music, kept from the effects.
constexpr int kMusicChannels = 2;
// A loop asked for while the app was away comes in gently once it is back.
constexpr double kResumeFadeSeconds = 0.3;

int Milliseconds(double seconds) {
    return static_cast<int>(std::max(0.0, seconds) * 1000.0 + 0.5);
}

class MixerOutput final : public audio::Output {
public:
    ~MixerOutput() override {
        // The window may have shut SDL down already; the mixer's device then went with it.
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            Mix_HaltChannel(-1);
        }
        for (auto& variants : chunks_) {
            for (Mix_Chunk* chunk : variants) {
                Mix_FreeChunk(chunk);
            }
        }
        for (Mix_Chunk* chunk : loops_) {
            Mix_FreeChunk(chunk);
        }
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void Load(const audio::SoundBank& bank) override {
        Mix_AllocateChannels(bank.channels + kMusicChannels);
        Mix_ReserveChannels(kMusicChannels);
        chunks_.clear();
        for (const audio::SoundDef& sound : bank.sounds) {
            std::vector<Mix_Chunk*>& variants = chunks_.emplace_back();
            for (const audio::Clip& clip : sound.variants) {
                variants.push_back(LoadChunk(clip, sound.gain));
            }
        }
        loops_.clear();
        for (const audio::MusicDef& music : bank.music) {
            loops_.push_back(LoadChunk(music.clip, music.gain));
        }
    }

    void StartVoice(int sound, int variant) override {
        Mix_Chunk* chunk = chunks_[static_cast<size_t>(sound)][static_cast<size_t>(variant)];
        if (chunk != nullptr) {
            Mix_PlayChannel(-1, chunk, 0);
        }
    }

    void StopVoices() override {
        for (int channel = kMusicChannels; channel < Mix_AllocateChannels(-1); ++channel) {
            Mix_HaltChannel(channel);
        }
    }

    void StartMusic(int loop, double fadeSeconds) override {
        StopMusic(fadeSeconds);
        // A channel started and paused at once could still be mixed in between: the loop waits for the app instead.
        if (suspended_) {
            pending_ = loop;
            return;
        }
        Mix_Chunk* chunk = loops_[static_cast<size_t>(loop)];
        if (chunk == nullptr) {
            return;
        }
        // The other channel than the loop fading out.
        const int channel = lastMusic_ == 0 ? 1 : 0;
        if (Mix_FadeInChannel(channel, chunk, -1, Milliseconds(fadeSeconds)) < 0) {
            return;
        }
        music_ = channel;
    }

    void StopMusic(double fadeSeconds) override {
        pending_ = -1;
        if (music_ < 0) {
            return;
        }
        if (fadeSeconds > 0 && !suspended_) {
            Mix_FadeOutChannel(music_, Milliseconds(fadeSeconds));
        } else {
            Mix_HaltChannel(music_);
        }
        // It fades out on its channel; the next loop takes the other.
        lastMusic_ = music_;
        music_ = -1;
    }

    void Suspend(bool suspended) override {
        suspended_ = suspended;
        if (suspended) {
            Mix_Pause(-1);
            return;
        }
        Mix_Resume(-1);
        if (pending_ >= 0) {
            const int loop = pending_;
            pending_ = -1;
            StartMusic(loop, kResumeFadeSeconds);
        }
    }

private:
    // The file is read as every outside file is (a regular file only, within the limit), and decoded from memory.
    Mix_Chunk* LoadChunk(const audio::Clip& clip, float gain) {
        platform::FileFault fault;
        const auto bytes = platform::ReadRegularFile(clip.file, audio::kMaxWavFileBytes, fault);
        SDL_RWops* stream = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
        Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (chunk == nullptr) {
            Log::Warning("sound " + clip.file.string() +
                         " cannot be played: " + (bytes ? std::string(Mix_GetError()) : fault.reason));
            return nullptr;
        }
        Mix_VolumeChunk(chunk, audio::VolumeOf(gain));
        return chunk;
    }

    std::vector<std::vector<Mix_Chunk*>> chunks_;
    std::vector<Mix_Chunk*> loops_;
    /// The music channel playing, or -1, and the one that played last.
    int music_ = -1;
    int lastMusic_ = 1;
    /// The loop asked for while suspended, started when the app is back.
    int pending_ = -1;
    bool suspended_ = false;
};

// Runs `open` with the process's standard error caught: the sound libraries SDL tries in turn complain there (ALSA
// without a sound card, a line for each thing it looked for). Their lines go to the log file instead, as debug lines.
template <typename Open> bool Quietly(Open open) {
    std::fflush(stderr);
    FILE* caught = std::tmpfile();
    const int saved = caught != nullptr ? ::dup(STDERR_FILENO) : -1;
    if (saved >= 0) {
        ::dup2(::fileno(caught), STDERR_FILENO);
    }
    const bool opened = open();
    if (saved >= 0) {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        std::rewind(caught);
        char line[512];
        while (std::fgets(line, sizeof line, caught) != nullptr) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            Log::Debug("sound: " + text);
        }
    }
    if (caught != nullptr) {
        std::fclose(caught);
    }
    return opened;
}

} // namespace

std::unique_ptr<audio::Output> OpenMixerOutput() {
    std::string problem;
    const bool opened = Quietly([&problem] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
            problem = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    });
    if (!opened) {
        Log::Warning("no sound device (" + problem + "): the game plays silent");
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Log::Debug("sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
               std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
    return std::make_unique<MixerOutput>();
}

} // namespace engine::mixer
