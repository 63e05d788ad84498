/*
 * Reads and writes PCM WAV files, resamples mono sound to device frames and measures levels.
 * `Parse` walks the chunks and checks the header for both readers; `ReadWavInfo` falls back to Ogg
 * when that fails, while `ReadMonoWav` goes on to load the samples as floats. `DeviceFramesInto`
 * works on any stretch of the output, and `DeviceFrames` is the same work in one call.
 */
#include "engine/audio/wav.h"

#include "ogg_info.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/platform/regular_file.h"

namespace engine::audio {
namespace {

constexpr uint16_t kPcmFormat = 1;

uint32_t Le32(const unsigned char* bytes) {
    // Each byte is widened to unsigned before its shift: as a plain int, a top byte of 128 or more
    // would overflow into the sign.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t Le16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutLe32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutLe16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

struct Parsed {
    WavInfo info;
    std::uintmax_t dataOffset = 0;
};

Fault FaultOf(const std::filesystem::path& file, const std::string& what) {
    return Fault{file.string() + ": " + what};
}

// The file opened and its header read; the file stays open in `in` for its samples.
Result<Parsed> Parse(const std::filesystem::path& file, std::optional<platform::FileReader>& in) {
    const auto fail = [&](const std::string& what) { return FaultOf(file, what); };
    platform::FileFault fault;
    in = platform::FileReader::Open(file, fault);
    if (!in) {
        return fail("cannot be read");
    }
    if (in->size() > kMaxWavFileBytes) {
        return fail("too long");
    }
    std::uintmax_t at = 0;
    // Moves `at` by the full count even on a short read, so a false result must end the parsing.
    const auto read = [&](unsigned char* into, std::size_t count) {
        const auto got = in->ReadAt(at, std::span(reinterpret_cast<char*>(into), count));
        at += count;
        return got == count;
    };
    unsigned char header[12];
    if (!read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file");
    }
    Parsed parsed;
    bool haveFormat = false;
    // Each pass moves on by at least the 8 bytes of a chunk header, so a file without sound data
    // ends in a failed read.
    for (;;) {
        unsigned char chunk[8];
        if (!read(chunk, sizeof chunk)) {
            return fail(haveFormat ? "no sound data" : "no format");
        }
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || !read(format, sizeof format)) {
                return fail("a broken format");
            }
            if (Le16(format) != kPcmFormat) {
                return fail("not plain PCM sound");
            }
            parsed.info.channels = Le16(format + 2);
            parsed.info.sampleRate = static_cast<int>(Le32(format + 4));
            parsed.info.bitsPerSample = Le16(format + 14);
            // A rate above the int range has turned negative by now and is refused too. At least
            // one channel and 8 bits keep `frameBytes` below from being 0.
            if (parsed.info.channels < 1 || parsed.info.sampleRate < 1 || parsed.info.bitsPerSample % 8 != 0 ||
                parsed.info.bitsPerSample < 8 || parsed.info.bitsPerSample > 32) {
                return fail("a broken format");
            }
            haveFormat = true;
            // Skips any format extension and the padding byte after an odd size. A format of 18
            // bytes leaves 2 to skip.
            at += size - sizeof format + (size & 1);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return fail("sound data before its format");
            }
            if (size > kMaxWavFileBytes) {
                return fail("too long");
            }
            parsed.dataOffset = at;
            const int64_t frameBytes = int64_t{parsed.info.channels} * (parsed.info.bitsPerSample / 8);
            // Bytes of an incomplete last frame are dropped: 10 bytes of 16-bit stereo make 2
            // frames.
            parsed.info.frames = size / frameBytes;
            // The size in the header is held against the real file, so no caller allocates for
            // samples that are not there.
            if (in->size() < at + size) {
                return fail("cut short");
            }
            return parsed;
        } else {
            at += size + (size & 1);
        }
    }
}

} // namespace

Result<WavInfo> ReadWavInfo(const std::filesystem::path& file) {
    // `Parse` leaves the reader open when it rejects the contents, which is what lets the Ogg
    // check follow.
    std::optional<platform::FileReader> in;
    auto parsed = Parse(file, in);
    // Not a WAV file, but one opened: an Ogg Vorbis file is read from the same opening.
    if (!parsed && in && IsOgg(*in)) {
        return ReadOggInfo(*in, file);
    }
    if (!parsed) {
        return parsed.fault();
    }
    return parsed->info;
}

Result<Samples> ReadMonoWav(const std::filesystem::path& file) {
    std::optional<platform::FileReader> in;
    auto parsed = Parse(file, in);
    if (!parsed) {
        return parsed.fault();
    }
    if (parsed->info.channels != 1 || parsed->info.bitsPerSample != 16) {
        return FaultOf(file, "not mono 16-bit sound");
    }
    std::string bytes(static_cast<size_t>(parsed->info.frames * 2), '\0');
    if (in->ReadAt(parsed->dataOffset, bytes) != bytes.size()) {
        return FaultOf(file, "cut short");
    }
    Samples samples;
    samples.sampleRate = parsed->info.sampleRate;
    samples.values.resize(static_cast<size_t>(parsed->info.frames));
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < samples.values.size(); ++i) {
        // The cast to a signed type restores negative samples: bytes 00 80 give -32768, so -1.0.
        // The highest value is 32767 / 32768, just under 1.
        samples.values[i] = static_cast<float>(static_cast<int16_t>(Le16(raw + 2 * i))) / 32768.0f;
    }
    return samples;
}

std::size_t DeviceFrameCount(const Samples& samples, int rate) {
    if (samples.values.empty() || samples.sampleRate < 1 || rate < 1) {
        return 0;
    }
    // Rounded to the nearest frame: 22050 samples at 22050 a second make 48000 frames at 48000.
    return static_cast<size_t>(
        std::llround(static_cast<double>(samples.values.size()) * rate / static_cast<double>(samples.sampleRate)));
}

// `first` is a frame of the whole output, and `out` holds `channels` values for each frame. With
// nothing to convert, `out` is left as it was.
void DeviceFramesInto(const Samples& samples, int rate, int channels, std::size_t first, std::span<int16_t> out) {
    const std::vector<float>& in = samples.values;
    if (channels < 1 || DeviceFrameCount(samples, rate) == 0) {
        return;
    }
    const double step = static_cast<double>(samples.sampleRate) / rate;
    const size_t frames = out.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < frames; ++i) {
        // The position comes from the absolute frame number, not a running sum, so slices join
        // without drift. From 22050 to 44100 the step is 0.5, and frame 3 lies at 1.5, halfway
        // between samples 1 and 2.
        const double at = static_cast<double>(first + i) * step;
        const size_t before = std::min(static_cast<size_t>(at), in.size() - 1);
        // Past the last sample both neighbours are that sample, so its value is held.
        const size_t after = std::min(before + 1, in.size() - 1);
        const double share = at - static_cast<double>(before);
        const double value = in[before] + (in[after] - in[before]) * share;
        // Full scale of 1.0 would give 32768, one more than 16 bits hold.
        const auto sample = static_cast<int16_t>(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i * static_cast<size_t>(channels)), channels, sample);
    }
}

std::vector<int16_t> DeviceFrames(const Samples& samples, int rate, int channels) {
    if (channels < 1) {
        return {};
    }
    std::vector<int16_t> out(DeviceFrameCount(samples, rate) * static_cast<size_t>(channels));
    DeviceFramesInto(samples, rate, channels, 0, out);
    return out;
}

Result<> WriteMonoWav(const std::filesystem::path& file, std::span<const float> values, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(values.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes, so it counts the other 36 of the 44 header bytes
    // plus the data.
    PutLe32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutLe32(out, 16);
    PutLe16(out, kPcmFormat);
    PutLe16(out, 1);
    PutLe32(out, static_cast<uint32_t>(sampleRate));
    PutLe32(out, static_cast<uint32_t>(sampleRate) * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out += "data";
    PutLe32(out, dataBytes);
    for (float value : values) {
        const float clamped = std::clamp(value, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: -1.0 becomes -32767, stored as bytes 01 80.
        PutLe16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        return FaultOf(file, "cannot be written");
    }
    return {};
}

// For 0.6 and -0.8 the peak is 0.8 and the rms is the root of 1.0 / 2, about 0.707. Empty input
// has an rms of 0 instead of a division by zero.
Level Measure(std::span<const float> values) {
    Level level;
    double sum = 0;
    for (float value : values) {
        const float magnitude = std::fabs(value);
        level.peak = std::max(level.peak, magnitude);
        level.clipped += magnitude >= 1.0f ? 1 : 0;
        sum += static_cast<double>(value) * value;
    }
    level.rms = values.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(values.size())));
    return level;
}

// Full scale of 1.0 is 0 dB and 0.5 is about -6.02; silence gives minus infinity.
double Dbfs(double magnitude) {
    return magnitude > 0 ? 20.0 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

} // namespace engine::audio
