#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// One recorded sound file: mono, 16-bit, at the bank's sample rate.
struct Clip {
    std::filesystem::path file;
    /// Its length.
    double seconds = 0;
};

/// A sound effect. A pitched sound has several variants, one file each (the peg tick's rising pitches); the others
/// have one.
struct SoundDef {
    std::string name;
    std::vector<Clip> variants;
    /// Its level in the mix, 0 to 1.
    float gain = 1;
    /// Voices of this sound heard at once; a play beyond them is dropped.
    int voices = 1;
    /// Voices of this sound started in one frame; a burst (fifteen balls on the pegs) is thinned to them.
    int perFrame = 1;
};

/// A music loop, played over and over without a gap.
struct MusicDef {
    std::string name;
    Clip clip;
    float gain = 1;
};

/// Everything the game can play, and the mixing limits.
struct SoundBank {
    std::vector<SoundDef> sounds;
    std::vector<MusicDef> music;
    /// The rate of every file.
    int sampleRate = 22050;
    /// Sound effects heard at once over all sounds (the music has channels of its own).
    int channels = 16;
    /// The cross-fade of one loop into the next, and of a loop in and out.
    double musicFadeSeconds = 0.5;

    /// The sound or loop of that name, or -1.
    int FindSound(std::string_view name) const;
    int FindMusic(std::string_view name) const;
};

/// What a voice is called where plays are listed: the sound's name, and for a pitched sound the variant after it
/// ("peg_3").
std::string VoiceName(const SoundDef& sound, int variant);

/// The level a device mixer applies for `gain`: 129 steps from 0 to 1 (SDL2_mixer's volumes). The offline mix uses
/// the same, so it measures what is heard.
int VolumeOf(float gain);
float QuantisedGain(float gain);

} // namespace engine::audio
