/*
 * Stands in for a sound device by writing down what it is asked to play. Voice and music calls are
 * stamped with `clock_` and, when a timeline is kept, appended to `timeline_`; `played_`
 * separately lists started voices until `TakePlayed` empties it. `MixDown` later replays the
 * timeline against the bank's clips and returns one mono buffer at the bank's sample rate. Events
 * hold indices into the bank, so the bank must be the one they were recorded with.
 */
#include "engine/audio/recording_output.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::audio {

std::vector<std::string> RecordingOutput::TakePlayed() {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Played& played : played_) {
        names.push_back(VoiceName(bank_->sounds[static_cast<size_t>(played.sound)], played.variant));
    }
    played_.clear();
    return names;
}

// A negative `music_` means no loop is playing; `StopMusic` sets it so, even when the stop has a
// fade still to run.
std::string RecordingOutput::musicPlaying() const {
    return music_ < 0 || bank_ == nullptr ? std::string() : bank_->music[static_cast<size_t>(music_)].name;
}

void RecordingOutput::Keep(Event event) {
    if (keepTimeline_) {
        timeline_.push_back(event);
    }
}

// The cap bounds only the list for `TakePlayed`. Voices beyond it still reach the timeline, so a
// mix has them all.
void RecordingOutput::StartVoice(int sound, int variant) {
    if (played_.size() < kMaxListed) {
        played_.push_back({sound, variant});
    }
    Keep({Kind::Voice, clock_, sound, variant});
}

void RecordingOutput::StopVoices() {
    Keep({Kind::StopVoices, clock_});
}

void RecordingOutput::StartMusic(int loop, double fadeSeconds) {
    music_ = loop;
    Keep({Kind::MusicStart, clock_, loop, 0, fadeSeconds});
}

void RecordingOutput::StopMusic(double fadeSeconds) {
    music_ = -1;
    Keep({Kind::MusicStop, clock_, -1, 0, fadeSeconds});
}

// Loads a clip once and afterwards answers from `clips_`. `MixDown` holds the returned pointers
// while it loads further clips, so `clips_` must not move its values when another is inserted.
// `bank_` must be set, which `MixDown` checks first.
Result<const std::vector<float>*> RecordingOutput::ClipOf(const std::filesystem::path& file) const {
    if (auto found = clips_.find(file); found != clips_.end()) {
        return &found->second;
    }
    auto samples = ReadMonoWav(file);
    if (!samples) {
        return samples.fault();
    }
    // The mix adds clips sample by sample without resampling, so a clip at another rate would
    // sound at the wrong pitch and length.
    if (samples->sampleRate != bank_->sampleRate) {
        return Fault{file.string() + ": not at " + std::to_string(bank_->sampleRate) + " samples a second"};
    }
    return &clips_.emplace(file, std::move(samples->values)).first->second;
}

Result<std::vector<float>> RecordingOutput::MixDown() const {
    if (bank_ == nullptr || !keepTimeline_) {
        return Fault{"nothing recorded to mix"};
    }
    const double rate = bank_->sampleRate;
    const auto sampleAt = [rate](double seconds) { return static_cast<int64_t>(std::llround(seconds * rate)); };

    // A voice sounds until its clip ends or until the next stop of every voice.
    struct Voice {
        const std::vector<float>* clip;
        float gain;
        int64_t start;
        int64_t stop;
    };
    std::vector<Voice> voices;
    // A loop sounds from its start, fading in, until the next start or stop, fading out.
    struct Loop {
        const std::vector<float>* clip;
        float gain;
        double start;
        double fadeIn;
        double stop;
        double fadeOut;
    };
    std::vector<Loop> loops;
    // Walking backwards keeps the nearest later stop at hand for each voice. Infinity means that
    // no stop follows, and it must not reach `sampleAt`, since it has no integer value.
    double nextStop = std::numeric_limits<double>::infinity();
    for (auto event = timeline_.rbegin(); event != timeline_.rend(); ++event) {
        if (event->kind == Kind::StopVoices) {
            nextStop = event->at;
        } else if (event->kind == Kind::Voice) {
            const SoundDef& sound = bank_->sounds[static_cast<size_t>(event->index)];
            const auto clip = ClipOf(sound.variants[static_cast<size_t>(event->variant)].file);
            if (!clip) {
                return clip.fault();
            }
            const int64_t start = sampleAt(event->at);
            const int64_t end = start + static_cast<int64_t>((*clip)->size());
            // At 48000 samples a second, a clip of 24000 samples started at 1 s spans 48000 to
            // 72000; a stop at 1.25 s ends it at 60000.
            voices.push_back({*clip, QuantisedGain(sound.gain), start,
                              std::isinf(nextStop) ? end : std::min(end, sampleAt(nextStop))});
        }
    }
    bool open = false;
    for (const Event& event : timeline_) {
        if (event.kind != Kind::MusicStart && event.kind != Kind::MusicStop) {
            continue;
        }
        // A new start ends the running loop with its own fade time, so the old loop fades out
        // while the new one fades in.
        if (open) {
            loops.back().stop = event.at;
            loops.back().fadeOut = event.fadeSeconds;
            open = false;
        }
        if (event.kind == Kind::MusicStart) {
            const MusicDef& music = bank_->music[static_cast<size_t>(event.index)];
            const auto clip = ClipOf(music.clip.file);
            if (!clip) {
                return clip.fault();
            }
            // The stop at `clock_` with no fade holds only if no later music event replaces it.
            loops.push_back({*clip, QuantisedGain(music.gain), event.at, event.fadeSeconds, clock_, 0});
            open = true;
        }
    }

    // Voices may ring on past the clock and lengthen the mix, while loops are cut at the clock, so
    // both stay inside the buffer.
    int64_t length = sampleAt(clock_);
    for (const Voice& voice : voices) {
        length = std::max(length, voice.stop);
    }
    std::vector<float> mix(static_cast<size_t>(std::max<int64_t>(length, 0)), 0.0f);
    for (const Voice& voice : voices) {
        for (int64_t i = voice.start; i < voice.stop; ++i) {
            mix[static_cast<size_t>(i)] += voice.gain * (*voice.clip)[static_cast<size_t>(i - voice.start)];
        }
    }
    for (const Loop& loop : loops) {
        // An empty clip would make the remainder below divide by zero.
        if (loop.clip->empty()) {
            continue;
        }
        const int64_t first = sampleAt(loop.start);
        const int64_t last = std::min(sampleAt(loop.stop + loop.fadeOut), sampleAt(clock_));
        const auto size = static_cast<int64_t>(loop.clip->size());
        for (int64_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The two fades multiply, so a stop during the fade-in causes no jump. With a fade-in
            // of 2 s from 0 and a stop at 1 s fading over 1 s, the envelope at 1.5 s is 0.75 * 0.5
            // = 0.375.
            double envelope = loop.fadeIn > 0 ? std::min(1.0, (t - loop.start) / loop.fadeIn) : 1.0;
            if (t >= loop.stop) {
                envelope *= loop.fadeOut > 0 ? std::max(0.0, 1.0 - (t - loop.stop) / loop.fadeOut) : 0.0;
            }
            mix[static_cast<size_t>(i)] +=
                static_cast<float>(envelope) * loop.gain * (*loop.clip)[static_cast<size_t>((i - first) % size)];
        }
    }
    return mix;
}

} // namespace engine::audio
