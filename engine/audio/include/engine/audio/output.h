#pragma once

#include "engine/audio/sound_bank.h"

namespace engine::audio {

/// Where the sound goes: a device, or nowhere. It plays what it is told, at the bank's gains; what to play, and when,
/// is decided by `Audio` above it, so every output follows the same rules.
class Output {
public:
    virtual ~Output() = default;

    /// Gets ready to play the bank's sounds (which outlive the output).
    virtual void Load(const SoundBank& bank) = 0;
    /// One voice of a sound's variant, at the sound's gain.
    virtual void StartVoice(int sound, int variant) = 0;
    /// Every sound effect stops at once; the music plays on.
    virtual void StopVoices() = 0;
    /// The loop plays over and over, fading in over `fadeSeconds`, while the one before fades out over the same time.
    virtual void StartMusic(int loop, double fadeSeconds) = 0;
    /// The loop playing fades out.
    virtual void StopMusic(double fadeSeconds) = 0;
    /// Everything holds where it is (the app is away), or goes on.
    virtual void Suspend(bool suspended) = 0;
    /// The time heard went on by `seconds` (not while suspended).
    virtual void Advance(double /*seconds*/) {}
};

/// Plays nothing: a window with no sound device.
class SilentOutput : public Output {
public:
    void Load(const SoundBank&) override {}
    void StartVoice(int, int) override {}
    void StopVoices() override {}
    void StartMusic(int, double) override {}
    void StopMusic(double) override {}
    void Suspend(bool) override {}
};

} // namespace engine::audio
