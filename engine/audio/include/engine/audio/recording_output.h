#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/output.h"
#include "engine/audio/wav.h"
#include "engine/core/result.h"

namespace engine::audio {

/// Plays nothing aloud, and keeps what it was told to play: the voices by name, and, when asked to keep the timeline,
/// when each voice and loop started and stopped, so that `MixDown` can render the whole mix offline as a device
/// would have heard it. Headless runs (scripted play, tests) use it.
class RecordingOutput : public Output {
public:
    /// Names listed and not yet taken; beyond them a play is not listed (a long run nobody asks).
    static constexpr std::size_t kMaxListed = 100000;

    explicit RecordingOutput(bool keepTimeline = false) : keepTimeline_(keepTimeline) {}

    /// The voices started since the last call, in order, by name ("tap", "peg_3").
    std::vector<std::string> TakePlayed();
    /// The loop playing now, or "".
    std::string musicPlaying() const;
    bool suspended() const { return suspended_; }
    /// The time heard so far.
    double seconds() const { return clock_; }

    /// Everything played since the start (with the timeline kept), mixed to mono at the bank's rate, without the clamp
    /// to full scale a device applies, so a peak beyond it shows; the mix lasts until the last voice has ended. Fails
    /// when a file cannot be read.
    Result<std::vector<float>> MixDown() const;

    void Load(const SoundBank& bank) override { bank_ = &bank; }
    void StartVoice(int sound, int variant) override;
    void StopVoices() override;
    void StartMusic(int loop, double fadeSeconds) override;
    void StopMusic(double fadeSeconds) override;
    void Suspend(bool suspended) override { suspended_ = suspended; }
    void Advance(double seconds) override { clock_ += seconds; }

private:
    enum class Kind { Voice, StopVoices, MusicStart, MusicStop };
    struct Event {
        Kind kind;
        double at;
        int index = -1;
        int variant = 0;
        double fadeSeconds = 0;
    };
    struct Played {
        int sound;
        int variant;
    };
    void Keep(Event event);
    /// The samples of a file at the bank's rate, read once.
    Result<const std::vector<float>*> ClipOf(const std::filesystem::path& file) const;

    const SoundBank* bank_ = nullptr;
    bool keepTimeline_;
    std::vector<Played> played_;
    std::vector<Event> timeline_;
    int music_ = -1;
    bool suspended_ = false;
    double clock_ = 0;
    mutable std::map<std::filesystem::path, std::vector<float>> clips_;
};

} // namespace engine::audio
