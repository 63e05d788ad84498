#include "engine/mixer/mixer_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/audio/wav.h"
#include "engine/core/log.h"

namespace engine::mixer {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;
// What the disk driver writes: 16-bit stereo at 44.1 kHz.
constexpr double kDeviceFramesPerSecond = 44100;

// The device's sound of a test: SDL's disk driver writes it to a file in a fresh folder, in real time.
class MixerOutputTest : public ::testing::Test {
protected:
    MixerOutputTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-mixer-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        std::vector<float> tone(static_cast<size_t>(0.2 * kRate));
        for (size_t i = 0; i < tone.size(); ++i) {
            tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / kRate));
        }
        EXPECT_TRUE(audio::WriteMonoWav(folder / "tone.wav", tone, kRate).ok());
        std::vector<float> hum(static_cast<size_t>(0.5 * kRate));
        for (size_t i = 0; i < hum.size(); ++i) {
            hum[i] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 220.0 * static_cast<double>(i) / kRate));
        }
        EXPECT_TRUE(audio::WriteMonoWav(folder / "hum.wav", hum, kRate).ok());
        bank.sounds = {{"tone", {{folder / "tone.wav", 0.2}}, 0.5f, 2, 1}};
        bank.music = {{"hum", {folder / "hum.wav", 0.5}, 1.0f}};
    }
    ~MixerOutputTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(folder);
    }

    std::unique_ptr<audio::Output> OpenDisk(DeviceEnd end = DeviceEnd::Closed) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        auto output = OpenMixerOutput(end);
        if (output) {
            output->Load(bank);
        }
        return output;
    }
    /// The seconds of sound the device has written so far.
    double OutputSeconds() const {
        std::error_code missing;
        const auto bytes = fs::file_size(folder / "out.raw", missing);
        return missing ? 0.0 : static_cast<double>(bytes) / (kDeviceFramesPerSecond * 4);
    }
    /// Waits until the device has written `seconds` of sound. The device keeps its own time, which a loaded machine
    /// slows: the tests go by what it wrote, never by a clock.
    void WaitForOutput(double seconds) const {
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (OutputSeconds() < seconds) {
            if (Clock::now() > giveUp) {
                ADD_FAILURE() << "the device wrote " << OutputSeconds() << " s of sound, not " << seconds;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    /// The loudest sample of the device's output between two times, 1 being full scale.
    double PeakBetween(double from, double to) const {
        double peak = 0;
        const size_t first = static_cast<size_t>(from * kDeviceFramesPerSecond) * 2;
        const size_t last = std::min(written.size(), static_cast<size_t>(to * kDeviceFramesPerSecond) * 2);
        for (size_t i = first; i < last; ++i) {
            peak = std::max(peak, std::abs(written[i] / 32768.0));
        }
        return peak;
    }
    void ReadWritten() {
        std::ifstream in(folder / "out.raw", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        written.resize(bytes.size() / 2);
        for (size_t i = 0; i < written.size(); ++i) {
            written[i] =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        }
    }

    fs::path folder;
    audio::SoundBank bank;
    std::vector<int16_t> written;
};

// A container or CI has no sound device: one warning, and nothing to play through.
TEST_F(MixerOutputTest, without_a_device_it_gives_nothing_with_one_warning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(OpenMixerOutput(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("warning: no sound device ("), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("the game plays silent"), std::string::npos) << log.lines()[0];
}

// A voice comes out at its gain (half of the file's 0.5) for its 0.2 s, and then silence.
TEST_F(MixerOutputTest, a_voice_comes_out_of_the_device_at_its_gain_and_for_its_length) {
    auto output = OpenDisk();
    ASSERT_NE(output, nullptr);
    WaitForOutput(0.1);
    output->StartVoice(0, 0);
    WaitForOutput(OutputSeconds() + 0.5);
    output.reset();
    ReadWritten();
    EXPECT_NEAR(PeakBetween(0, 1e9), 0.25, 0.01);
    size_t sounding = 0;
    for (size_t i = 0; i < written.size(); i += 2) {
        sounding += written[i] != 0 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(sounding) / kDeviceFramesPerSecond, 0.2, 0.02);
}

// A sound whose file is no longer a regular one when the device first plays it (a named pipe in its place) stays
// silent with one warning: its decoding never waits on it.
TEST_F(MixerOutputTest, a_sound_whose_file_is_not_a_regular_one_is_left_silent_with_a_warning) {
    fs::remove(folder / "tone.wav");
    ASSERT_EQ(::mkfifo((folder / "tone.wav").c_str(), 0600), 0);
    LogCapture log;
    auto output = OpenDisk();
    ASSERT_NE(output, nullptr);
    output->StartVoice(0, 0);
    output->StartVoice(0, 0);
    const std::string warning =
        "warning: sound cannot be played: " + (folder / "tone.wav").string() + ": cannot be read";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), warning), 1) << ::testing::PrintToString(log.lines());
}

// Held while the app is away: a loop started then is silent until the app is back, and then plays. The device's
// file is read while it plays, so the check holds however late the device started.
TEST_F(MixerOutputTest, while_suspended_the_music_holds_and_it_plays_once_resumed) {
    auto output = OpenDisk();
    ASSERT_NE(output, nullptr);
    output->Suspend(true);
    output->StartMusic(0, 0);
    WaitForOutput(0.5);
    ReadWritten();
    const size_t whileAway = written.size();
    EXPECT_EQ(PeakBetween(0, 1e9), 0.0) << "while away";
    output->Suspend(false);
    WaitForOutput(OutputSeconds() + 0.6);
    output->StopMusic(0);
    WaitForOutput(OutputSeconds() + 0.3);
    output.reset();
    ReadWritten();
    double back = 0;
    for (size_t i = whileAway; i < written.size(); ++i) {
        back = std::max(back, std::abs(written[i] / 32768.0));
    }
    EXPECT_NEAR(back, 0.4, 0.01) << "back";
    ASSERT_GT(written.size(), whileAway + 4410);
    EXPECT_EQ(*std::max_element(written.end() - 4410, written.end()), 0) << "stopped";
}

// A loop decodes on a thread of its own when first asked for and comes in as the frames go on, at its gain.
TEST_F(MixerOutputTest, a_loop_asked_for_plays_once_decoded_as_the_frames_go_on) {
    auto output = OpenDisk();
    ASSERT_NE(output, nullptr);
    output->StartMusic(0, 0);
    // Frames go by the device's own time, so the check holds however late it started.
    for (int frame = 0; frame < 30; ++frame) {
        WaitForOutput(0.02 * frame);
        output->Advance(0.02);
    }
    WaitForOutput(OutputSeconds() + 0.5);
    output.reset();
    ReadWritten();
    EXPECT_NEAR(PeakBetween(0, 1e9), 0.4, 0.01);
}

// The output of a program that lets it go only as it ends: a voice playing then stops at once, the device runs on
// silent, and the process's exit ends it cleanly (the check runs in a process of its own, which exits).
TEST_F(MixerOutputTest, an_output_left_to_the_process_exit_goes_silent_at_once_and_the_exit_ends_the_device) {
    const auto playAndExit = [this] {
        auto output = OpenDisk(DeviceEnd::WithProcess);
        if (output == nullptr) {
            std::exit(2);
        }
        WaitForOutput(0.1);
        output->StartVoice(0, 0);
        WaitForOutput(OutputSeconds() + 0.1); // halfway through the voice's 0.2 s
        output.reset();
        const double goneAt = OutputSeconds();
        WaitForOutput(goneAt + 0.3);
        std::exit(OutputSeconds() >= goneAt + 0.3 ? 0 : 3);
    };
    EXPECT_EXIT(playAndExit(), ::testing::ExitedWithCode(0), "");
    ReadWritten();
    size_t sounding = 0;
    size_t lastSounding = 0;
    for (size_t i = 0; i < written.size(); i += 2) {
        if (written[i] != 0) {
            ++sounding;
            lastSounding = i;
        }
    }
    const double soundingSeconds = static_cast<double>(sounding) / kDeviceFramesPerSecond;
    EXPECT_GT(soundingSeconds, 0.05);
    EXPECT_LT(soundingSeconds, 0.16) << "the voice played on after its output went";
    EXPECT_GT(static_cast<double>(written.size() - lastSounding) / 2 / kDeviceFramesPerSecond, 0.25)
        << "the device stopped with its output";
}

} // namespace
} // namespace engine::mixer
