#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_output.h"
#include "engine/audio/wav.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr double kFrame = 1.0 / 60.0;

// A bank of sounds whose files lie in a fresh folder, and an Audio over a recording output that keeps the timeline.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-audio-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~AudioTest() override { fs::remove_all(folder); }

    /// A file of `seconds` of one value, or of the values given.
    Clip Constant(const std::string& name, double seconds, float value) {
        return Write(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), value));
    }
    Clip Write(const std::string& name, const std::vector<float>& values) {
        const fs::path file = folder / (name + ".wav");
        EXPECT_TRUE(WriteMonoWav(file, values, kRate).ok());
        return {file, static_cast<double>(values.size()) / kRate};
    }
    static SoundDef Sound(std::string name, std::vector<Clip> variants, float gain, int voices, int perFrame) {
        return {std::move(name), std::move(variants), gain, voices, perFrame};
    }

    /// The Audio over the bank as it stands.
    Audio& Start() {
        auto output = std::make_unique<RecordingOutput>(true);
        recording = output.get();
        audio = std::make_unique<Audio>(bank, std::move(output));
        return *audio;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            audio->EndFrame(kFrame);
        }
    }
    std::vector<float> Mix() {
        auto mix = recording->MixDown();
        EXPECT_TRUE(mix) << mix.fault().line;
        return mix ? *std::move(mix) : std::vector<float>();
    }
    static size_t At(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

    fs::path folder;
    SoundBank bank;
    RecordingOutput* recording = nullptr;
    std::unique_ptr<Audio> audio;
};

using enum PlayResult;

// Fifteen balls on the pegs in one frame start one tick each frame, and never more than the sound's voices at once;
// a voice that has ended makes room again.
TEST_F(AudioTest, each_sound_keeps_to_its_voices_at_once_and_its_new_voices_a_frame) {
    bank.sounds = {Sound("tick", {{"tick.wav", 0.1}}, 1, 3, 2)};
    Audio& audio = Start();
    struct Step {
        int plays;
        std::vector<PlayResult> results;
        int voicesAfter;
    };
    const std::vector<Step> frames = {
        {3, {Played, Played, FrameLimit}, 2}, // two a frame
        {2, {Played, VoiceCap}, 3},           // three at once
        {1, {VoiceCap}, 3},                   //
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        std::vector<PlayResult> results;
        for (int i = 0; i < frames[f].plays; ++i) {
            results.push_back(audio.Play("tick"));
        }
        EXPECT_EQ(results, frames[f].results) << "frame " << f;
        EXPECT_EQ(audio.VoicesOf("tick"), frames[f].voicesAfter) << "frame " << f;
        Frames(1);
    }
    // 0.1 s after the first two started (six frames and a little more), they have ended; the third is still on.
    Frames(4);
    EXPECT_EQ(audio.VoicesOf("tick"), 1);
    EXPECT_EQ(audio.Play("tick"), Played);
    EXPECT_EQ(recording->TakePlayed().size(), 4u);
}

TEST_F(AudioTest, all_sounds_together_keep_to_the_channels) {
    bank.channels = 2;
    bank.sounds = {Sound("a", {{"a.wav", 1}}, 1, 5, 5), Sound("b", {{"b.wav", 1}}, 1, 5, 5)};
    Audio& audio = Start();
    EXPECT_EQ(audio.Play("a"), Played);
    EXPECT_EQ(audio.Play("a"), Played);
    EXPECT_EQ(audio.Play("b"), NoChannel);
    EXPECT_EQ(audio.voices(), 2);
}

TEST_F(AudioTest, a_pitched_sound_plays_the_variant_asked_within_the_ones_it_has) {
    bank.sounds = {Sound("peg", {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}}, 1, 9, 9),
                   Sound("tap", {{"tap", 1}}, 1, 9, 9)};
    Audio& audio = Start();
    for (int variant : {0, 3, 9, -2}) {
        audio.Play("peg", variant);
    }
    audio.Play("tap", 2);
    EXPECT_EQ(audio.Play("pegs"), Unknown);
    EXPECT_EQ(recording->TakePlayed(), (std::vector<std::string>{"peg_0", "peg_3", "peg_3", "peg_0", "tap"}));
    EXPECT_TRUE(recording->TakePlayed().empty());
}

// Off stops every sound playing there and then (the mix falls silent at that very sample), drops the plays that come
// while off, and the music plays on.
TEST_F(AudioTest, sound_off_cuts_what_plays_at_once_and_drops_plays_until_it_is_on_again) {
    bank.sounds = {Sound("hum", {Constant("hum", 1.0, 0.5f)}, 1, 4, 4)};
    bank.music = {{"loop", Constant("loop", 0.5, 0.25f), 1}};
    bank.musicFadeSeconds = 0;
    Audio& audio = Start();
    audio.PlayMusic("loop");
    EXPECT_EQ(audio.Play("hum"), Played);
    Frames(15); // 0.25 s
    audio.SetSoundOn(false);
    EXPECT_EQ(audio.voices(), 0);
    EXPECT_EQ(audio.Play("hum"), SoundOff);
    EXPECT_EQ(audio.musicHeard(), "loop");
    Frames(15);
    audio.SetSoundOn(true);
    EXPECT_EQ(audio.Play("hum"), Played);
    Frames(15);

    const std::vector<float> mix = Mix();
    ASSERT_EQ(mix.size(), At(1.5));       // the last voice started at 0.5 s
    EXPECT_FLOAT_EQ(mix[At(0.1)], 0.75f); // the voice and the loop
    EXPECT_FLOAT_EQ(mix[At(0.3)], 0.25f); // the loop alone once off
    EXPECT_FLOAT_EQ(mix[At(0.6)], 0.75f); // on again, a new voice
    EXPECT_FLOAT_EQ(mix[At(1.2)], 0.5f);  // the recording ended at 0.75 s, and the loop with it; the voice rings out
}

TEST_F(AudioTest, the_music_follows_the_loop_asked_the_switch_and_the_hold) {
    bank.music = {{"board", {"board.wav", 30}, 1}, {"island", {"island.wav", 30}, 1}};
    Audio& audio = Start();
    struct Step {
        std::function<void()> act;
        std::string heard;
    };
    const std::vector<Step> steps = {
        {[&] { audio.PlayMusic("board"); }, "board"},
        {[&] { audio.PlayMusic("board"); }, "board"}, // plays on, no new start
        {[&] { audio.SetMusicOn(false); }, ""},
        {[&] { audio.PlayMusic("island"); }, ""}, // the screen changes while the music is off
        {[&] { audio.SetMusicOn(true); }, "island"},
        {[&] { audio.HoldMusic(true); }, ""}, // a video
        {[&] { audio.HoldMusic(false); }, "island"},
        {[&] { audio.PlayMusic("nowhere"); }, ""},
        {[&] { audio.PlayMusic(""); }, ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(audio.musicHeard(), steps[i].heard) << "step " << i;
        EXPECT_EQ(recording->musicPlaying(), steps[i].heard) << "step " << i;
    }
}

// The app in the background: nothing new starts, and what was playing waits (its time does not run), then goes on.
TEST_F(AudioTest, while_the_app_is_away_nothing_starts_and_what_plays_waits) {
    bank.sounds = {Sound("tick", {{"tick.wav", 0.1}}, 1, 1, 1)};
    Audio& audio = Start();
    EXPECT_EQ(audio.Play("tick"), Played);
    audio.SetSuspended(true);
    EXPECT_TRUE(recording->suspended());
    Frames(60);
    EXPECT_EQ(audio.VoicesOf("tick"), 1);
    EXPECT_EQ(audio.Play("tick"), Suspended);
    EXPECT_DOUBLE_EQ(recording->seconds(), 0.0);
    audio.SetSuspended(false);
    EXPECT_FALSE(recording->suspended());
    Frames(7);
    EXPECT_EQ(audio.VoicesOf("tick"), 0);
    EXPECT_EQ(audio.Play("tick"), Played);
}

// Two voices overlap where they overlap, each at its gain (as a device applies it, in 128ths), and the loop repeats
// sample for sample, fading in over the fade and out after the next loop's start.
TEST_F(AudioTest, the_offline_mix_adds_voices_at_their_gains_and_times_and_loops_the_music) {
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 400.0f;
    }
    bank.sounds = {Sound("a", {Constant("a", 0.1, 0.5f)}, 0.5f, 4, 4),
                   Sound("b", {Constant("b", 0.1, 0.5f)}, 0.3f, 4, 4)};
    bank.music = {{"loop", Write("loop", ramp), 1}, {"other", Constant("other", 1, 0.1f), 1}};
    bank.musicFadeSeconds = 0.2;
    Audio& audio = Start();
    audio.Play("a");
    Frames(3); // 0.05 s
    audio.Play("b");
    Frames(9); // 0.2 s
    audio.PlayMusic("loop");
    Frames(24); // 0.6 s
    audio.PlayMusic("other");
    Frames(24); // 1 s

    const std::vector<float> mix = Mix();
    ASSERT_EQ(mix.size(), At(1.0));
    const float b = QuantisedGain(0.3f) * 0.5f;
    EXPECT_NEAR(QuantisedGain(0.3f), 38.0f / 128.0f, 1e-7);
    EXPECT_FLOAT_EQ(mix[At(0.02)], 0.25f);
    EXPECT_FLOAT_EQ(mix[At(0.07)], 0.25f + b);
    EXPECT_FLOAT_EQ(mix[At(0.12)], b);
    EXPECT_FLOAT_EQ(mix[At(0.16)], 0.0f);
    // The loop from 0.2 s, half faded in at 0.3 s, whole from 0.4 s, sample i of the loop at i after its start.
    const size_t start = At(0.2);
    EXPECT_NEAR(mix[start + 2205 + 37], 0.5f * ramp[37 + 2205 % 100], 1e-3);
    for (size_t i : {size_t{4410}, size_t{4411}, size_t{4499}, size_t{4500}, size_t{6000}}) {
        EXPECT_NEAR(mix[start + i], ramp[i % 100], 1e-4) << i; // as 16-bit samples
    }
    // At 0.7 s the first loop is half faded out and the next half in.
    EXPECT_NEAR(mix[At(0.7)], 0.5f * ramp[(At(0.7) - start) % 100] + 0.05f, 1e-3);
    EXPECT_NEAR(mix[At(0.9)], 0.1f, 1e-4);
}

TEST_F(AudioTest, the_mix_needs_the_timeline_kept) {
    bank.sounds = {Sound("a", {Constant("a", 0.1, 0.5f)}, 0.5f, 4, 4)};
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& names = *output;
    Audio audio(bank, std::move(output));
    audio.Play("a");
    const auto mix = names.MixDown();
    EXPECT_FALSE(mix);
    EXPECT_EQ(mix.fault().line, "nothing recorded to mix");
    EXPECT_EQ(names.TakePlayed(), std::vector<std::string>{"a"});
}

TEST_F(AudioTest, a_silent_output_takes_everything_and_plays_nothing) {
    bank.sounds = {Sound("a", {{"a.wav", 0.1}}, 0.5f, 1, 1)};
    Audio audio(bank, std::make_unique<SilentOutput>());
    EXPECT_EQ(audio.Play("a"), Played);
    EXPECT_EQ(audio.Play("a"), VoiceCap);
    Audio none(bank, nullptr);
    EXPECT_EQ(none.Play("a"), Played);
}

} // namespace
} // namespace engine::audio
