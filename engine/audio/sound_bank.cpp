/*
 * Looks up sounds and music by name and maps gains to whole volume steps. Searches return the
 * first match, or -1.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

int SoundBank::FindSound(std::string_view name) const {
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SoundBank::FindMusic(std::string_view name) const {
    for (size_t i = 0; i < music.size(); ++i) {
        if (music[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With three variants, variant 2 of "hit" is "hit_2"; a single variant stays "hit".
std::string VoiceName(const SoundDef& sound, int variant) {
    return sound.variants.size() > 1 ? sound.name + "_" + std::to_string(variant) : sound.name;
}

int VolumeOf(float gain) {
    constexpr int kFullVolume = 128;
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * kFullVolume));
}

// A gain of 0.3 becomes step 38, so 0.296875.
float QuantisedGain(float gain) {
    return static_cast<float>(VolumeOf(gain)) / 128.0f;
}

} // namespace engine::audio
