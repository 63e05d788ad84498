/*
 * Checks the sound-file code by building files byte by byte and comparing what the readers report.
 * The Le helpers feed Wav and OggPage, whose strings the fixture's Bytes puts into a temporary
 * folder of the test's own; ReadWavInfo or ReadMonoWav then opens the path. A refusal is compared
 * as a whole line, the path and then the reason, so the wording of a fault is part of what is held
 * fixed. The DeviceFrames cases need no file and work on values in memory.
 */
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
        // mkdtemp writes the name it chose over the X's in place, so the pattern has to be a
        // writable string and is turned into a path only after the call.
        std::string pattern = (fs::temp_directory_path() / "tumblo-wav-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~WavTest() override { fs::remove_all(folder); }

    fs::path Bytes(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        // The unnamed stream is closed at the end of this statement, so all bytes are in the file
        // before a reader gets its path.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path folder;
};

// Low byte first by shifts, whatever the host's own order: 22050 is 0x5622 and gives 22 56 00 00.
// The braces make a string of exactly four characters, zero bytes included.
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
    // The 16 bytes of the format part. For mono at 16 bits the derived fields are 22050 * 1 * 16 /
    // 8 = 44100 bytes a second and 2 bytes a frame.
    std::string fmt = Le16(format) + Le16(channels) + Le32(22050) + Le32(22050u * channels * bits / 8) +
                      Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits);
    // The declared length and the bytes really there are set apart, so a case can promise 400
    // bytes and hold 10. `extra` goes ahead of the format part, where a reader has to step over
    // it.
    std::string body = "WAVE" + extra + "fmt " + Le32(16) + fmt + "data" + Le32(dataBytes) + std::string(present, '\0');
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

TEST_F(WavTest, reads_back_what_it_writes_and_measures_it) {
    const std::vector<float> values = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f, 0.25f};
    const fs::path file = folder / "sound.wav";
    ASSERT_TRUE(WriteMonoWav(file, values, 22050).ok());
    const auto info = ReadWavInfo(file);
    ASSERT_TRUE(info) << info.fault().line;
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->frames, 6);
    const auto samples = ReadMonoWav(file);
    ASSERT_TRUE(samples) << samples.fault().line;
    ASSERT_EQ(samples->values.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Written clamped to full scale, to 1/32767.
        EXPECT_NEAR(samples->values[i], std::clamp(values[i], -1.0f, 1.0f), 1.0 / 16000) << i;
    }
    // The 1.5 was clamped when written, so the peak read back is full scale and no more.
    EXPECT_NEAR(Measure(samples->values).peak, 1.0f, 1e-4);
    EXPECT_EQ(Measure(samples->values).clipped, 0); // full scale is written as 32767/32768
}

TEST_F(WavTest, measures_peak_loudness_and_clipping) {
    const std::vector<float> values = {0.5f, -1.0f, 1.25f, -0.5f};
    const Level level = Measure(values);
    EXPECT_FLOAT_EQ(level.peak, 1.25f);
    EXPECT_NEAR(level.rms, std::sqrt((0.25 + 1.0 + 1.5625 + 0.25) / 4), 1e-6);
    // Both -1.0 and 1.25 count: a value exactly at full scale is already clipped, on either side.
    EXPECT_EQ(level.clipped, 2);
    EXPECT_NEAR(Dbfs(0.5), -6.0206, 1e-3);
    EXPECT_TRUE(std::isinf(Dbfs(0)));
}

TEST_F(WavTest, skips_parts_it_does_not_know) {
    // A RIFF part of odd length is followed by a pad byte its length leaves out. A reader stepping
    // on by 3 instead of 4 would miss "fmt " by one byte. The 4 data bytes at 2 a frame make the 2
    // frames.
    const fs::path file = Bytes("list.wav", Wav(1, 1, 16, 4, 4, "LIST" + Le32(3) + "abc" + std::string(1, '\0')));
    const auto info = ReadWavInfo(file);
    ASSERT_TRUE(info) << info.fault().line;
    EXPECT_EQ(info->frames, 2);
}

TEST_F(WavTest, refuses_what_is_not_plain_sound_naming_the_file) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    // The cut at 36 falls right before "data": 12 bytes of RIFF header, 8 of part header and 16 of
    // format. The huge case also holds fewer bytes than it declares, yet must be called too long,
    // so that check has to come before the one for a cut file.
    const std::vector<Case> cases = {
        {"text.wav", "hello, not a sound", "not a WAV file"},
        {"float.wav", Wav(3, 1, 32, 8, 8), "not plain PCM sound"},
        {"short.wav", Wav(1, 1, 16, 400, 10), "cut short"},
        {"nodata.wav", Wav(1, 1, 16, 4, 4).substr(0, 36), "no sound data"},
        {"zero.wav", Wav(1, 0, 16, 4, 4), "a broken format"},
        {"huge.wav", Wav(1, 1, 16, 0xFFFFFFFFu, 4), "too long"},
    };
    for (const Case& c : cases) {
        const auto info = ReadWavInfo(Bytes(c.name, c.bytes));
        EXPECT_FALSE(info) << c.name;
        EXPECT_EQ(info.fault().line, (folder / c.name).string() + ": " + c.reason) << c.name;
    }
    // A named pipe at a sound's name would hold the game at its opening for ever.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    for (const char* name : {"missing.wav", "pipe.wav"}) {
        EXPECT_EQ(ReadWavInfo(folder / name).fault().line, (folder / name).string() + ": cannot be read") << name;
        EXPECT_EQ(ReadMonoWav(folder / name).fault().line, (folder / name).string() + ": cannot be read") << name;
    }
    EXPECT_EQ(ReadMonoWav(Bytes("stereo.wav", Wav(1, 2, 16, 8, 8))).fault().line,
              (folder / "stereo.wav").string() + ": not mono 16-bit sound");
}

std::string Le64(uint64_t value) {
    return Le32(static_cast<uint32_t>(value)) + Le32(static_cast<uint32_t>(value >> 32));
}

// An Ogg page: its header (granule position, one segment per 255 bytes) and its packet.
std::string OggPage(uint64_t granule, const std::string& packet) {
    // The segment sizes of a packet end with one below 255, which marks its end: 700 bytes give
    // 255, 255, 190, and 510 would give 255, 255, 0. The count is stored in one byte, so a packet
    // may have at most 65024 bytes.
    std::string segments(packet.size() / 255, static_cast<char>(255));
    segments += static_cast<char>(packet.size() % 255);
    return "OggS" + std::string(2, '\0') + Le64(granule) + Le32(1) + Le32(0) + Le32(0) +
           static_cast<char>(segments.size()) + segments + packet;
}

// An Ogg Vorbis file as the web build ships: the identification header, then pages up to `frames` samples.
std::string OggVorbis(const std::string& codec, uint8_t channels, uint32_t rate, uint64_t frames) {
    const std::string identification = std::string(1, '\1') + codec + Le32(0) + static_cast<char>(channels) +
                                       Le32(rate) + std::string(12, '\0') + "\xb8\x01";
    // Only the last page carries the length, so a reader that took it from an earlier page would
    // report 0 frames.
    return OggPage(0, identification) + OggPage(0, std::string(300, 'x')) + OggPage(frames, std::string(700, 'y'));
}

TEST_F(WavTest, reads_the_rate_and_length_of_ogg_vorbis_sound) {
    const auto info = ReadWavInfo(Bytes("tap.ogg", OggVorbis("vorbis", 1, 22050, 33075)));
    ASSERT_TRUE(info) << info.fault().line;
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->frames, 33075);
    EXPECT_DOUBLE_EQ(info->seconds(), 1.5);

    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"opus.ogg", OggVorbis("opusxx", 1, 22050, 100), "not Ogg Vorbis sound"},
        {"page.ogg", "OggS" + std::string(10, '\0'), "cut short"},
        {"silent.ogg", OggVorbis("vorbis", 0, 22050, 100), "a broken format"},
    };
    for (const Case& c : cases) {
        const auto refused = ReadWavInfo(Bytes(c.name, c.bytes));
        EXPECT_FALSE(refused) << c.name;
        EXPECT_EQ(refused.fault().line, (folder / c.name).string() + ": " + c.reason) << c.name;
    }
}

// A sound as a device plays it: the file's values on every channel at the same rate; at twice the rate each sample,
// then the way to the next one; at a lower rate a sample of every few; full scale both ways stays in range.
TEST(DeviceFrames, resamples_to_the_devices_rate_on_every_channel) {
    struct Case {
        const char* what;
        std::vector<float> values;
        int fileRate;
        int rate;
        int channels;
        std::vector<int16_t> frames;
    };
    // At twice the rate the values between are midpoints, 0.25 * 32768 = 8192, and the last sample
    // repeats as nothing follows it. At half the rate samples 0 and 2 remain, 0.2 * 32768 rounding
    // to 6554. Full scale up is held at 32767, since 32768 does not fit 16 bits.
    const std::vector<Case> cases = {
        {"same rate", {0.5f, -0.25f}, 22050, 22050, 2, {16384, 16384, -8192, -8192}},
        {"twice the rate", {0, 0.5f, -0.5f}, 22050, 44100, 1, {0, 8192, 16384, 0, -16384, -16384}},
        {"half the rate", {0, 0.1f, 0.2f, 0.3f}, 44100, 22050, 1, {0, 6554}},
        {"full scale", {1.0f, -1.0f}, 22050, 22050, 1, {32767, -32768}},
        {"nothing", {}, 22050, 44100, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceFrames({c.fileRate, c.values}, c.rate, c.channels), c.frames) << c.what;
    }
}

// What the file holds comes back unchanged at the file's rate, so the device hears the sound as it was made.
TEST_F(WavTest, a_file_at_the_devices_rate_plays_its_own_values) {
    std::vector<float> values;
    for (int i = 0; i < 100; ++i) {
        values.push_back(static_cast<float>(std::sin(i * 0.3)) * 0.8f);
    }
    ASSERT_TRUE(WriteMonoWav(folder / "tone.wav", values, 22050).ok());
    const auto read = ReadMonoWav(folder / "tone.wav");
    ASSERT_TRUE(read) << read.fault().line;
    const std::vector<int16_t> frames = DeviceFrames(*read, 22050, 2);
    ASSERT_EQ(frames.size(), 200u);
    for (size_t i = 0; i < values.size(); ++i) {
        // Every second frame value is the first channel's. The expected number is the one written
        // to the file, scaled by 32767, so reading and converting must undo each other exactly.
        EXPECT_EQ(frames[2 * i], static_cast<int16_t>(std::lround(values[i] * 32767.0f))) << i;
    }
}

} // namespace
} // namespace engine::audio
