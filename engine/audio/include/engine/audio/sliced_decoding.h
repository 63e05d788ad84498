#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav.h"

namespace engine::audio {

/// A sound file (WAV, or Ogg Vorbis by its ".ogg") made into a device's frames a slice at a time: a page without
/// threads readies a long loop over several frames, each giving it a little time, instead of stalling one. Run to
/// its end in one call, it is the whole decoding a thread of its own does.
class SlicedDecoding {
public:
    SlicedDecoding(std::filesystem::path file, int rate, int channels);

    /// Works on for about `seconds`, one slice at least; true once done: the frames are made, or `problem` says why
    /// there are none.
    bool Continue(double seconds);
    bool done() const { return stage_ == Stage::Done; }
    /// The interleaved frames, once done (empty with a problem).
    std::vector<int16_t>& frames() { return frames_; }
    const std::string& problem() const { return problem_; }

private:
    enum class Stage { Open, Decode, Resample, Done };
    /// One slice of the work.
    void Step();
    void Open();
    void Fail(std::string problem);

    std::filesystem::path file_;
    int rate_;
    int channels_;
    Stage stage_ = Stage::Open;
    std::string problem_;
    std::unique_ptr<OggDecoder> ogg_;
    Samples samples_;
    std::size_t resampled_ = 0;
    std::vector<int16_t> frames_;
};

} // namespace engine::audio
