#include "engine/audio/sliced_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/wav.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

constexpr double kWhole = std::numeric_limits<double>::infinity();
// 0.6 s of a 440 Hz tone at half scale, 22050 Hz mono, as oggenc -q 4 makes it.
const fs::path kToneOgg = fs::path(TUMBLO_TEST_SOURCE_DIR) / "engine/audio/tone.ogg";
constexpr int kToneFrames = 13230;

class SlicedDecodingTest : public ::testing::Test {
protected:
    SlicedDecodingTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-sliced-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        std::vector<float> hum(static_cast<size_t>(3 * 22050));
        for (size_t i = 0; i < hum.size(); ++i) {
            hum[i] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 220.0 * static_cast<double>(i) / 22050));
        }
        EXPECT_TRUE(WriteMonoWav(folder / "hum.wav", hum, 22050).ok());
    }
    ~SlicedDecodingTest() override { fs::remove_all(folder); }

    fs::path Bytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
};

/// The frames of a decoding given no time at all in each call, and how many calls it took.
std::vector<int16_t> InSlices(SlicedDecoding& decoding, int& calls) {
    calls = 1;
    while (!decoding.Continue(0)) {
        ++calls;
    }
    return decoding.frames();
}

double Peak(const std::vector<int16_t>& frames) {
    int peak = 0;
    for (int16_t value : frames) {
        peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak / 32768.0;
}

// A loop readied across many frames, each giving it no time beyond one slice, comes out as the whole decoding in one
// go: WAV and Ogg Vorbis, at the device's rate on its channels, at the file's loudness.
TEST_F(SlicedDecodingTest, made_a_slice_at_a_time_the_frames_are_those_of_one_decoding) {
    struct Case {
        fs::path file;
        int rate;
        int channels;
        size_t frames;
        double peak;
    };
    const std::vector<Case> cases = {
        {folder / "hum.wav", 44100, 2, 3 * 44100, 0.4},
        {folder / "hum.wav", 48000, 1, 3 * 48000, 0.4},
        {kToneOgg, 44100, 2, 2 * kToneFrames, 0.5},
        {kToneOgg, 22050, 1, kToneFrames, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string() + " at " + std::to_string(c.rate));
        SlicedDecoding sliced(c.file, c.rate, c.channels);
        int calls = 0;
        const std::vector<int16_t> frames = InSlices(sliced, calls);
        EXPECT_EQ(sliced.problem(), "");
        EXPECT_GT(calls, 2) << "in slices";
        SlicedDecoding whole(c.file, c.rate, c.channels);
        EXPECT_TRUE(whole.Continue(kWhole));
        EXPECT_EQ(frames, whole.frames());
        EXPECT_EQ(frames.size(), c.frames * static_cast<size_t>(c.channels));
        EXPECT_NEAR(Peak(frames), c.peak, 0.03);
    }
    const auto hum = ReadMonoWav(folder / "hum.wav");
    ASSERT_TRUE(hum) << hum.fault().line;
    SlicedDecoding wav(folder / "hum.wav", 44100, 2);
    wav.Continue(kWhole);
    EXPECT_EQ(wav.frames(), DeviceFrames(*hum, 44100, 2)) << "a WAV file as it always played";
}

// What cannot be decoded ends the decoding with no frames and one reason naming the file; an Ogg file cut short
// plays what it holds.
TEST_F(SlicedDecodingTest, a_file_it_cannot_decode_gives_no_frames_and_the_reason) {
    struct Case {
        fs::path file;
        std::string reason;
    };
    const std::string tone = Read(kToneOgg);
    const std::vector<Case> cases = {
        {folder / "missing.ogg", "No such file or directory"},
        {Bytes("text.ogg", "not a sound at all"), "not Ogg Vorbis sound"},
        {Bytes("headers.ogg", tone.substr(0, 60)), "not Ogg Vorbis sound"},
        {Bytes("text.wav", "RIFF and nothing more"), "not a WAV file"},
    };
    for (const Case& c : cases) {
        SlicedDecoding decoding(c.file, 44100, 2);
        int calls = 0;
        EXPECT_TRUE(InSlices(decoding, calls).empty()) << c.file;
        EXPECT_EQ(decoding.problem().rfind(c.file.string() + ": ", 0), 0u) << decoding.problem();
        EXPECT_NE(decoding.problem().find(c.reason), std::string::npos) << decoding.problem();
    }
    SlicedDecoding cut(Bytes("cut.ogg", tone.substr(0, tone.size() - 600)), 22050, 1);
    cut.Continue(kWhole);
    EXPECT_EQ(cut.problem(), "");
    EXPECT_GT(cut.frames().size(), 0u);
    EXPECT_LT(cut.frames().size(), static_cast<size_t>(kToneFrames));
}

} // namespace
} // namespace engine::audio
