#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine::audio {

/// What a WAV file's header says of its sound.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    /// Samples per channel.
    int64_t frames = 0;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// Far larger than any sound of the game: a wrong file gives one line, not a full memory.
inline constexpr std::size_t kMaxWavFileBytes = std::size_t{64} << 20;

/// A file of plain PCM sound (the RIFF "WAVE" form with its "fmt " and "data" parts; other parts are skipped), or
/// the fault after the file's name ("sounds/tap.wav: cut short"). Only a regular file is read: a named pipe or a
/// device "cannot be read". An Ogg Vorbis file (the sounds of the web build) gives what its header says, as the
/// 16-bit sound it decodes to.
Result<WavInfo> ReadWavInfo(const std::filesystem::path& file);

/// The samples of a mono 16-bit file, from -1 to 1.
struct Samples {
    int sampleRate = 0;
    std::vector<float> values;
};
Result<Samples> ReadMonoWav(const std::filesystem::path& file);

/// The samples as the interleaved 16-bit frames of a device playing `rate` frames a second on `channels` channels,
/// every channel the same: resampled by straight lines between samples, which keeps a sound made at half the device's
/// rate as it was. The same rate gives back the file's own values.
std::vector<int16_t> DeviceFrames(const Samples& samples, int rate, int channels);
/// How many frames DeviceFrames makes of the samples.
std::size_t DeviceFrameCount(const Samples& samples, int rate);
/// The frames of DeviceFrames from frame `first` on, as many as `out` holds: a long sound resampled a stretch at a
/// time.
void DeviceFramesInto(const Samples& samples, int rate, int channels, std::size_t first, std::span<int16_t> out);

/// Writes mono 16-bit samples (clamped to -1…1).
Result<> WriteMonoWav(const std::filesystem::path& file, std::span<const float> values, int sampleRate);

/// The loudness of a stretch of sound.
struct Level {
    /// The largest magnitude, 1 being full scale.
    float peak = 0;
    float rms = 0;
    /// Samples at or beyond full scale.
    int64_t clipped = 0;
};
Level Measure(std::span<const float> values);
/// Decibels relative to full scale (-inf for silence).
double Dbfs(double magnitude);

} // namespace engine::audio
