#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/result.h"

struct stb_vorbis;

namespace engine::audio {

/// An Ogg Vorbis sound (the web build's sounds and music) decoded a stretch at a time, its channels mixed to one.
class OggDecoder {
public:
    /// The decoder of a file's bytes, which it keeps; the fault names the file when they are not Ogg Vorbis sound.
    static Result<std::unique_ptr<OggDecoder>> Open(std::string bytes, const std::filesystem::path& file);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    /// Decodes up to `frames` more frames onto `samples()`; false once the sound has ended (a damaged stream ends
    /// where it breaks).
    bool Decode(int frames);
    Samples& samples() { return samples_; }

private:
    explicit OggDecoder(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string bytes_;
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 1;
    std::vector<float> interleaved_;
    Samples samples_;
};

} // namespace engine::audio
