/*
 * Decides which plays and which loop reach the output, and counts voices by a clock of its own
 * instead of asking the output what still sounds. `Play` notes when each voice will end;
 * `EndFrame` moves the clock, drops the voices that have ended and zeroes the frame's counts, so
 * without it the caps stay full. The music calls only set what should be heard, and `ApplyMusic`
 * passes on the difference.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <numeric>

namespace engine::audio {
namespace {

// Switched off, the music goes at once; this keeps the cut from clicking.
constexpr double kCutSeconds = 0.05;

} // namespace

std::string_view ToString(PlayResult result) {
    switch (result) {
    case PlayResult::Played:
        return "played";
    case PlayResult::Unknown:
        return "unknown sound";
    case PlayResult::SoundOff:
        return "sound off";
    case PlayResult::Suspended:
        return "suspended";
    case PlayResult::VoiceCap:
        return "voice cap";
    case PlayResult::FrameLimit:
        return "frame limit";
    case PlayResult::NoChannel:
        return "no channel";
    }
    return "?";
}

// The output is loaded with the member `bank_`, not the parameter, since an output may keep its
// address. `bank_` is declared before `output_`, so it is filled first and destroyed last.
Audio::Audio(SoundBank bank, std::unique_ptr<Output> output)
    : bank_(std::move(bank)), output_(output ? std::move(output) : std::make_unique<SilentOutput>()),
      voices_(bank_.sounds.size()) {
    output_->Load(bank_);
}

Audio::~Audio() = default;

PlayResult Audio::Play(std::string_view sound, int variant) {
    const int index = bank_.FindSound(sound);
    if (index < 0) {
        return PlayResult::Unknown;
    }
    if (!soundOn_) {
        return PlayResult::SoundOff;
    }
    if (suspended_) {
        return PlayResult::Suspended;
    }
    const SoundDef& def = bank_.sounds[static_cast<size_t>(index)];
    Voices& alive = voices_[static_cast<size_t>(index)];
    if (static_cast<int>(alive.ends.size()) >= def.voices) {
        return PlayResult::VoiceCap;
    }
    if (alive.startedThisFrame >= def.perFrame) {
        return PlayResult::FrameLimit;
    }
    // The check for no variants also guards the clamp below, whose upper bound would be -1.
    if (voices() >= bank_.channels || def.variants.empty()) {
        return PlayResult::NoChannel;
    }
    const int chosen = std::clamp(variant, 0, static_cast<int>(def.variants.size()) - 1);
    // At clock 2.0 a clip of 0.3 seconds is noted as ending at 2.3, and holds its place under both
    // caps until an `EndFrame` reaches that time.
    alive.ends.push_back(clock_ + def.variants[static_cast<size_t>(chosen)].seconds);
    alive.startedThisFrame += 1;
    output_->StartVoice(index, chosen);
    return PlayResult::Played;
}

void Audio::PlayMusic(std::string_view loop) {
    if (loop == wanted_) {
        return;
    }
    // A name the bank lacks is kept too, but `FindMusic` gives -1 for it, so the loop playing
    // fades out.
    wanted_ = std::string(loop);
    ApplyMusic(bank_.musicFadeSeconds);
}

void Audio::HoldMusic(bool held) {
    held_ = held;
    ApplyMusic(bank_.musicFadeSeconds);
}

void Audio::SetSoundOn(bool on) {
    if (on == soundOn_) {
        return;
    }
    soundOn_ = on;
    if (!on) {
        output_->StopVoices();
        // Forgetting the ends frees the voices at once. `startedThisFrame` stays, so switching off
        // and on within a frame doesn't lift the frame's limit.
        for (Voices& voices : voices_) {
            voices.ends.clear();
        }
    }
}

void Audio::SetMusicOn(bool on) {
    musicOn_ = on;
    ApplyMusic(on ? bank_.musicFadeSeconds : kCutSeconds);
}

void Audio::SetSuspended(bool suspended) {
    if (suspended == suspended_) {
        return;
    }
    suspended_ = suspended;
    output_->Suspend(suspended);
}

void Audio::EndFrame(double seconds) {
    // While suspended the clock stands still, so held voices keep the time they had left; the
    // frame's counts are still zeroed below.
    if (!suspended_ && seconds > 0) {
        clock_ += seconds;
        output_->Advance(seconds);
    }
    for (Voices& voices : voices_) {
        std::erase_if(voices.ends, [this](double end) { return end <= clock_; });
        voices.startedThisFrame = 0;
    }
}

int Audio::VoicesOf(std::string_view sound) const {
    const int index = bank_.FindSound(sound);
    return index < 0 ? 0 : static_cast<int>(voices_[static_cast<size_t>(index)].ends.size());
}

int Audio::voices() const {
    return std::accumulate(voices_.begin(), voices_.end(), 0,
                           [](int sum, const Voices& voices) { return sum + static_cast<int>(voices.ends.size()); });
}

int Audio::Heard() const {
    return musicOn_ && !held_ ? bank_.FindMusic(wanted_) : -1;
}

std::string Audio::musicHeard() const {
    const int heard = Heard();
    return heard < 0 ? std::string() : bank_.music[static_cast<size_t>(heard)].name;
}

void Audio::ApplyMusic(double fadeSeconds) {
    const int heard = Heard();
    // Calls that change nothing heard end here, so holding music twice, or naming a new loop while
    // music is off, sends nothing to the output.
    if (heard == playing_) {
        return;
    }
    if (heard < 0) {
        output_->StopMusic(fadeSeconds);
    } else {
        output_->StartMusic(heard, fadeSeconds);
    }
    playing_ = heard;
}

} // namespace engine::audio
