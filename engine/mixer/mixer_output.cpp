#include "engine/mixer/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sliced_decoding.h"
#include "engine/core/log.h"
#include "engine/platform/threads.h"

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

// A loop asked for on a page without threads readies a little in each frame after the one that asked, so that no
// frame stalls on it; the page's sound is off until the first tap anyway.
constexpr double kDecodeSecondsPerFrame = 0.003;

/// A sound file as the device plays it, or the reason it cannot be.
struct Decoded {
    std::vector<int16_t> frames;
    std::string problem;
};

Decoded Finish(audio::SlicedDecoding& decoding) {
    decoding.Continue(std::numeric_limits<double>::infinity());
    return {std::move(decoding.frames()), decoding.problem()};
}

Decoded Decode(const std::filesystem::path& file, int rate, int channels) {
    audio::SlicedDecoding decoding(file, rate, channels);
    return Finish(decoding);
}

/// One file of the bank, decoded when it is first played: a start does not wait for sounds it does not play yet,
/// and holds only those it has played.
struct Clip {
    std::filesystem::path file;
    float gain = 1;
    std::vector<int16_t> frames;
    Mix_Chunk* chunk = nullptr;
    bool decoded = false;
    /// A loop's decoding under way: on a thread of its own, or else a slice a frame.
    std::future<Decoded> decoding;
    std::unique_ptr<audio::SlicedDecoding> slices;
};

class MixerOutput final : public audio::Output {
public:
    explicit MixerOutput(DeviceEnd end) : end_(end) {}
    ~MixerOutput() override {
        // The device may have been shut down with the rest of SDL already.
        const bool open = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        if (open) {
            Mix_HaltChannel(-1);
        }
        // Halted, and then freed under the device's lock: the device mixes nothing of ours any more, only silence.
        for (auto& variants : sounds_) {
            for (Clip& clip : variants) {
                Mix_FreeChunk(clip.chunk);
            }
        }
        for (Clip& loop : loops_) {
            Mix_FreeChunk(loop.chunk);
        }
        if (open && end_ == DeviceEnd::Closed) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void Load(const audio::SoundBank& bank) override {
        Mix_AllocateChannels(bank.channels + kMusicChannels);
        Mix_ReserveChannels(kMusicChannels);
        Uint16 format = 0;
        Mix_QuerySpec(&rate_, &format, &channels_);
        sounds_.clear();
        for (const audio::SoundDef& sound : bank.sounds) {
            std::vector<Clip>& variants = sounds_.emplace_back(sound.variants.size());
            for (size_t i = 0; i < variants.size(); ++i) {
                variants[i].file = sound.variants[i].file;
                variants[i].gain = sound.gain;
            }
        }
        loops_ = std::vector<Clip>(bank.music.size());
        for (size_t i = 0; i < loops_.size(); ++i) {
            loops_[i].file = bank.music[i].clip.file;
            loops_[i].gain = bank.music[i].gain;
        }
    }

    void StartVoice(int sound, int variant) override {
        Clip& clip = sounds_[static_cast<size_t>(sound)][static_cast<size_t>(variant)];
        // A short effect decodes in a fraction of a millisecond: at once, so that its first play is heard.
        if (!clip.decoded) {
            Keep(clip, Decode(clip.file, rate_, channels_));
        }
        if (clip.chunk != nullptr) {
            Mix_PlayChannel(-1, clip.chunk, 0);
        }
    }

    void StopVoices() override {
        for (int channel = kMusicChannels; channel < Mix_AllocateChannels(-1); ++channel) {
            Mix_HaltChannel(channel);
        }
    }

    void StartMusic(int loop, double fadeSeconds) override {
        StopMusic(fadeSeconds);
        Clip& clip = loops_[static_cast<size_t>(loop)];
        // A loop takes a few milliseconds to decode: on a thread of its own, and it starts once it is ready. Without
        // another thread (one core, or a web page without threads) it decodes in slices as the frames go on.
        if (!clip.decoded && !clip.decoding.valid() && !clip.slices) {
            if (platform::OtherThreads() > 0) {
                clip.decoding = std::async(std::launch::async, Decode, clip.file, rate_, channels_);
            } else {
                clip.slices = std::make_unique<audio::SlicedDecoding>(clip.file, rate_, channels_);
                slicesAsked_ = true;
            }
        }
        // A channel started and paused at once could still be mixed in between: the loop waits for the app instead.
        if (suspended_) {
            pending_ = loop;
            return;
        }
        if (!clip.decoded && clip.decoding.valid() &&
            clip.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Keep(clip, clip.decoding.get());
        }
        if (!clip.decoded && clip.slices && clip.slices->done()) {
            Keep(clip, Finish(*clip.slices));
            clip.slices.reset();
        }
        if (!clip.decoded) {
            decoding_ = loop;
            decodingFade_ = fadeSeconds;
            return;
        }
        Mix_Chunk* chunk = clip.chunk;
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
        decoding_ = -1;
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

    void Advance(double /*seconds*/) override {
        if (decoding_ < 0) {
            return;
        }
        Clip& clip = loops_[static_cast<size_t>(decoding_)];
        if (clip.slices) {
            if (std::exchange(slicesAsked_, false) || !clip.slices->Continue(kDecodeSecondsPerFrame)) {
                return;
            }
        } else if (clip.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        StartMusic(decoding_, decodingFade_);
    }

private:
    /// The device plays the clip's frames from where they lie: they stay with the clip as long as it is kept.
    static void Keep(Clip& clip, Decoded decoded) {
        clip.decoded = true;
        if (decoded.frames.empty()) {
            // The reader's reason starts with the file's name.
            Log::Warning("sound cannot be played: " +
                         (decoded.problem.empty() ? clip.file.string() + ": no sound in it" : decoded.problem));
            return;
        }
        clip.frames = std::move(decoded.frames);
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.frames.data()),
                                       static_cast<Uint32>(clip.frames.size() * sizeof(int16_t)));
        if (clip.chunk != nullptr) {
            Mix_VolumeChunk(clip.chunk, audio::VolumeOf(clip.gain));
        }
    }

    const DeviceEnd end_;
    int rate_ = kRate;
    int channels_ = kChannels;
    std::vector<std::vector<Clip>> sounds_;
    std::vector<Clip> loops_;
    /// The loop asked for while it decodes, started once it is ready with the fade it was asked with.
    int decoding_ = -1;
    double decodingFade_ = 0;
    /// A loop's slices were asked for in this frame: they start in the next.
    bool slicesAsked_ = false;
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

std::unique_ptr<audio::Output> OpenMixerOutput(DeviceEnd end) {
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
    return std::make_unique<MixerOutput>(end);
}

} // namespace engine::mixer
