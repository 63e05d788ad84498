#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

class WavTest : public ::testing::Test {
protected:
    WavTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-wav-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~WavTest() override { fs::remove_all(folder); }

    fs::path Bytes(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path folder;
};

std::string Le32(uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

std::string Le16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A WAV file of one format and a data part of `dataBytes` declared, `present` of them there.
std::string Wav(uint16_t format, uint16_t channels, uint16_t bits, uint32_t dataBytes, uint32_t present,
                const std::string& extra = "") {
    std::string fmt = Le16(format) + Le16(channels) + Le32(22050) + Le32(22050u * channels * bits / 8) +
                      Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits);
    std::string body = "WAVE" + extra + "fmt " + Le32(16) + fmt + "data" + Le32(dataBytes) + std::string(present, '\0');
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

TEST_F(WavTest, reads_back_what_it_writes_and_measures_it) {
    const std::vector<float> values = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f, 0.25f};
    const fs::path file = folder / "sound.wav";
    ASSERT_EQ(WriteMonoWav(file, values, 22050), std::nullopt);
    std::string error;
    const auto info = ReadWavInfo(file, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->frames, 6);
    const auto samples = ReadMonoWav(file, error);
    ASSERT_TRUE(samples) << error;
    ASSERT_EQ(samples->values.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Written clamped to full scale, to 1/32767.
        EXPECT_NEAR(samples->values[i], std::clamp(values[i], -1.0f, 1.0f), 1.0 / 16000) << i;
    }
    EXPECT_NEAR(Measure(samples->values).peak, 1.0f, 1e-4);
    EXPECT_EQ(Measure(samples->values).clipped, 0); // full scale is written as 32767/32768
}

TEST_F(WavTest, measures_peak_loudness_and_clipping) {
    const std::vector<float> values = {0.5f, -1.0f, 1.25f, -0.5f};
    const Level level = Measure(values);
    EXPECT_FLOAT_EQ(level.peak, 1.25f);
    EXPECT_NEAR(level.rms, std::sqrt((0.25 + 1.0 + 1.5625 + 0.25) / 4), 1e-6);
    EXPECT_EQ(level.clipped, 2);
    EXPECT_NEAR(Dbfs(0.5), -6.0206, 1e-3);
    EXPECT_TRUE(std::isinf(Dbfs(0)));
}

TEST_F(WavTest, skips_parts_it_does_not_know) {
    const fs::path file = Bytes("list.wav", Wav(1, 1, 16, 4, 4, "LIST" + Le32(3) + "abc" + std::string(1, '\0')));
    std::string error;
    const auto info = ReadWavInfo(file, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, 2);
}

TEST_F(WavTest, refuses_what_is_not_plain_sound_naming_the_file) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"text.wav", "hello, not a sound", "not a WAV file"},
        {"float.wav", Wav(3, 1, 32, 8, 8), "not plain PCM sound"},
        {"short.wav", Wav(1, 1, 16, 400, 10), "cut short"},
        {"nodata.wav", Wav(1, 1, 16, 4, 4).substr(0, 36), "no sound data"},
        {"zero.wav", Wav(1, 0, 16, 4, 4), "a broken format"},
        {"huge.wav", Wav(1, 1, 16, 0xFFFFFFFFu, 4), "too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWavInfo(Bytes(c.name, c.bytes), error)) << c.name;
        EXPECT_EQ(error, (folder / c.name).string() + ": " + c.reason) << c.name;
    }
    std::string error;
    // A named pipe at a sound's name would hold the game at its opening for ever.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    for (const char* name : {"missing.wav", "pipe.wav"}) {
        EXPECT_FALSE(ReadWavInfo(folder / name, error)) << name;
        EXPECT_EQ(error, (folder / name).string() + ": cannot be read");
        EXPECT_FALSE(ReadMonoWav(folder / name, error)) << name;
    }
    EXPECT_FALSE(ReadMonoWav(Bytes("stereo.wav", Wav(1, 2, 16, 8, 8)), error));
    EXPECT_EQ(error, (folder / "stereo.wav").string() + ": not mono 16-bit sound");
}

} // namespace
} // namespace engine::audio
