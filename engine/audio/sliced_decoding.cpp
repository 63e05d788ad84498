/*
 * Turns a sound file into interleaved 16-bit device frames in small steps, so that a caller can
 * spread the work over many frames. `Continue` repeats `Step` until its time is spent; the stages
 * run from opening through decoding, for Ogg only, to resampling. A failure also ends in the done
 * stage, with `problem_` set and no frames.
 */
#include "engine/audio/sliced_decoding.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "engine/platform/regular_file.h"

namespace engine::audio {
namespace {

// Slices of about a millisecond on a phone: a frame's share of time is kept to within one of them.
constexpr int kDecodeFramesPerSlice = 2048;
constexpr std::size_t kResampleFramesPerSlice = 32768;

} // namespace

SlicedDecoding::SlicedDecoding(std::filesystem::path file, int rate, int channels)
    : file_(std::move(file)), rate_(rate), channels_(channels) {}

// At least one step runs even for 0 seconds, so repeated calls always get on. Time is checked only
// between steps, and opening is a single step that reads the whole file. The cap of 3600 keeps a
// huge value from overflowing the clock's duration.
bool SlicedDecoding::Continue(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::min(seconds, 3600.0)));
    do {
        Step();
    } while (!done() && Clock::now() < end);
    return done();
}

void SlicedDecoding::Step() {
    switch (stage_) {
    case Stage::Open:
        Open();
        break;
    case Stage::Decode:
        if (!ogg_->Decode(kDecodeFramesPerSlice)) {
            // The samples belong to the decoder, so they are moved out before it is destroyed.
            samples_ = std::move(ogg_->samples());
            ogg_.reset();
            stage_ = Stage::Resample;
        }
        break;
    case Stage::Resample: {
        // Runs once, as every slice moves `resampled_` above 0. The empty check also catches 0
        // channels before the division below.
        if (resampled_ == 0) {
            frames_.resize(DeviceFrameCount(samples_, rate_) * static_cast<std::size_t>(channels_));
            if (frames_.empty()) {
                Fail(file_.string() + ": no sound in it");
                break;
            }
        }
        const std::size_t total = frames_.size() / static_cast<std::size_t>(channels_);
        // A sound of 100000 frames takes three slices of 32768 and a last one of 1696.
        const std::size_t count = std::min(kResampleFramesPerSlice, total - resampled_);
        DeviceFramesInto(samples_, rate_, channels_, resampled_,
                         std::span(frames_).subspan(resampled_ * static_cast<std::size_t>(channels_),
                                                    count * static_cast<std::size_t>(channels_)));
        resampled_ += count;
        if (resampled_ == total) {
            samples_ = {};
            stage_ = Stage::Done;
        }
        break;
    }
    case Stage::Done:
        break;
    }
}

void SlicedDecoding::Open() {
    // WAV sound needs no decoding stage: it is read whole here and goes straight to resampling.
    if (file_.extension() != ".ogg") {
        if (auto samples = ReadMonoWav(file_)) {
            samples_ = *std::move(samples);
            stage_ = Stage::Resample;
        } else {
            Fail(samples.fault().line);
        }
        return;
    }
    platform::FileFault fault;
    auto bytes = platform::ReadRegularFile(file_, kMaxWavFileBytes, fault);
    if (!bytes) {
        Fail(file_.string() + ": " + fault.reason);
        return;
    }
    if (auto ogg = OggDecoder::Open(std::move(*bytes), file_)) {
        ogg_ = *std::move(ogg);
        stage_ = Stage::Decode;
    } else {
        Fail(ogg.fault().line);
    }
}

void SlicedDecoding::Fail(std::string problem) {
    problem_ = std::move(problem);
    frames_.clear();
    stage_ = Stage::Done;
}

} // namespace engine::audio
