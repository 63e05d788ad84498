#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/output.h"
#include "engine/audio/sound_bank.h"

namespace engine::audio {

/// What became of a play.
enum class PlayResult {
    Played,
    /// No sound of that name in the bank.
    Unknown,
    /// Sound is switched off.
    SoundOff,
    /// The app is away (no focus, or in the background).
    Suspended,
    /// As many voices of this sound as it may have are playing.
    VoiceCap,
    /// As many voices of this sound as may start in one frame have started.
    FrameLimit,
    /// Every channel is busy.
    NoChannel,
};
std::string_view ToString(PlayResult result);

/// The game's sound: plays effects and the music through an output, with the rules every output follows.
/// - Each sound has at most `voices` voices at once and starts at most `perFrame` in a frame, and all sounds
///   together at most `channels`; a play beyond is dropped, so a burst never piles up into a roar or a clip.
/// - Sound and music are switched on and off apart, at once: off stops what plays, and music on again brings back
///   the loop of the moment.
/// - While the app is away nothing new starts and everything holds; it all goes on when the app is back.
/// - One loop plays at a time; a new one cross-fades from the last. A loop can be held (under a video) and comes back.
/// The frame's end (`EndFrame`) moves its clock: how long each voice has left, and the frame's count of new voices.
class Audio {
public:
    Audio(SoundBank bank, std::unique_ptr<Output> output);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// One voice of a sound; `variant` picks a pitched sound's pitch, clamped to the ones it has.
    PlayResult Play(std::string_view sound, int variant = 0);
    /// The loop of that name from now on, or none for "". The loop already playing plays on.
    void PlayMusic(std::string_view loop);
    /// Holds the music (a video plays its own sound) or lets it come back.
    void HoldMusic(bool held);

    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }

    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    /// The frame is over, `seconds` after the last (wall time).
    void EndFrame(double seconds);

    /// Voices of that sound playing now, and of all sounds.
    int VoicesOf(std::string_view sound) const;
    int voices() const;
    /// The loop asked for, and the one heard now: asked for, with music on and not held ("" when none).
    const std::string& musicWanted() const { return wanted_; }
    std::string musicHeard() const;

    const SoundBank& bank() const { return bank_; }
    Output& output() { return *output_; }

private:
    struct Voices {
        /// When each playing voice ends, on this clock.
        std::vector<double> ends;
        int startedThisFrame = 0;
    };
    /// Starts or stops the loop on the output to match what should be heard.
    void ApplyMusic(double fadeSeconds);
    int Heard() const;

    SoundBank bank_;
    std::unique_ptr<Output> output_;
    std::vector<Voices> voices_;
    double clock_ = 0;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool suspended_ = false;
    bool held_ = false;
    std::string wanted_;
    /// The loop the output plays, or -1.
    int playing_ = -1;
};

} // namespace engine::audio
