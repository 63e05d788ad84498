/*
 * Decodes Ogg Vorbis bytes held in memory through stb_vorbis and averages the channels into one.
 * `Open` sets up the handle, channel count and rate; each `Decode` then goes on where the last
 * stopped and appends to the same samples, until it returns false.
 */
#include "engine/audio/ogg_decoder.h"

#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace engine::audio {

Result<std::unique_ptr<OggDecoder>> OggDecoder::Open(std::string bytes, const std::filesystem::path& file) {
    // The decoder reads the bytes where they lie, in the decoder's own copy.
    std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(bytes)));
    int problem = 0;
    decoder->vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(decoder->bytes_.data()),
                                              static_cast<int>(decoder->bytes_.size()), &problem, nullptr);
    if (decoder->vorbis_ == nullptr) {
        return Fault{file.string() + ": not Ogg Vorbis sound (stb_vorbis error " + std::to_string(problem) + ")"};
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder->vorbis_);
    decoder->channels_ = info.channels;
    decoder->samples_.sampleRate = static_cast<int>(info.sample_rate);
    return decoder;
}

// The handle is null when `Open` failed. This body runs before the members are destroyed, so the
// stream closes while its bytes still exist.
OggDecoder::~OggDecoder() {
    if (vorbis_ != nullptr) {
        stb_vorbis_close(vorbis_);
    }
}

bool OggDecoder::Decode(int frames) {
    // One buffer for every stretch: a loop is decoded in hundreds of them.
    interleaved_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    // The length passed counts floats over all channels, but the result counts frames: 1024 stereo
    // frames ask for 2048 floats and give at most 1024.
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, interleaved_.data(),
                                                             static_cast<int>(interleaved_.size()));
    for (int frame = 0; frame < got; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels_; ++channel) {
            sum += interleaved_[static_cast<size_t>(frame * channels_ + channel)];
        }
        // Dividing keeps the mix in range: 0.8 and 0.6 give 0.7, not 1.4.
        samples_.values.push_back(sum / static_cast<float>(channels_));
    }
    // A short last stretch still returns true; the call after it, which gets nothing, returns
    // false.
    return got > 0;
}

} // namespace engine::audio
