/*
 * Checks the shipped sounds.json and its WAV files, first as loaded content and then as raw
 * samples, and after that the fault lines given for damaged copies of the JSON. The first two
 * tests load through ShippedSounds, which records a failure itself when the load faults. The fault
 * test edits a parsed copy instead and hands it back as text with the real content folder, so rows
 * about files are judged against what is on disk.
 */
#include "game/sound/sound_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "game/sound/sound_names.h"
#include "sound_fixture.h"

namespace game::sound {
namespace {

using Json = nlohmann::json;

// Parses the file anew at every call, so a caller may change its tree freely. Json::parse throws
// on malformed text, and a file that did not open reads as an empty string, which is malformed
// too.
Json ShippedJson() {
    std::ifstream in(std::string(TUMBLO_CONTENT_DIR) + "/sounds.json");
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(SoundContent, the_shipped_file_has_every_sound_the_game_plays_and_a_loop_for_the_board_and_the_island) {
    const SoundContent content = testing::ShippedSounds();
    // Equal sizes here and a hit for each name below belong together: the lookup alone would let
    // an extra sound through, the size alone a wrong name.
    ASSERT_EQ(content.bank.sounds.size(), kSoundNames.size());
    for (std::string_view name : kSoundNames) {
        const int index = content.bank.FindSound(name);
        // Has to stop the test: a negative index cast to size_t would become a huge subscript on
        // the next line.
        ASSERT_GE(index, 0) << name;
        const engine::audio::SoundDef& sound = content.bank.sounds[static_cast<size_t>(index)];
        for (const engine::audio::Clip& clip : sound.variants) {
            EXPECT_GT(clip.seconds, 0.05) << clip.file;
            EXPECT_LT(clip.seconds, 4.0) << clip.file;
        }
    }
    EXPECT_EQ(content.bank.sounds[static_cast<size_t>(content.bank.FindSound(kPeg))].variants.size(), 8u);
    EXPECT_EQ(content.musicOfScreen.at("Tumblo"), "board");
    EXPECT_EQ(content.musicOfScreen.at("Island"), "island");
    EXPECT_FALSE(content.musicOfScreen.contains("Init"));
    for (const engine::audio::MusicDef& loop : content.bank.music) {
        EXPECT_GE(loop.clip.seconds, 20.0) << loop.name;
        EXPECT_LE(loop.clip.seconds, 40.0) << loop.name;
    }
}

// The shipped files as a player hears them: effects that start and end on silence (no click as they begin or are
// done), nothing at full scale, and loops whose last sample leads into the first like any two neighbours.
TEST(SoundContent, the_shipped_files_start_and_end_softly_never_clip_and_the_loops_join_without_a_click) {
    // After a failed load the content is empty and both loops below visit nothing; the test then
    // fails through what ShippedSounds recorded.
    const SoundContent content = testing::ShippedSounds();
    for (const engine::audio::SoundDef& sound : content.bank.sounds) {
        for (const engine::audio::Clip& clip : sound.variants) {
            const auto samples = engine::audio::ReadMonoWav(clip.file);
            ASSERT_TRUE(samples) << samples.fault().line;
            const engine::audio::Level level = engine::audio::Measure(samples->values);
            EXPECT_LT(level.peak, 0.9f) << clip.file;
            EXPECT_GT(level.peak, 0.3f) << clip.file;
            EXPECT_EQ(samples->values.front(), 0.0f) << clip.file;
            EXPECT_EQ(samples->values.back(), 0.0f) << clip.file;
        }
    }
    for (const engine::audio::MusicDef& loop : content.bank.music) {
        const auto samples = engine::audio::ReadMonoWav(loop.clip.file);
        ASSERT_TRUE(samples) << samples.fault().line;
        const std::vector<float>& v = samples->values;
        EXPECT_LT(engine::audio::Measure(v).peak, 0.75f) << loop.name;
        // The step across the join against the steps around it, at either end.
        float around = 0;
        // Pass i compares samples i and i + 1 from the front and the same pair counted from the
        // back, so the last pass reads v[200] and a loop needs at least 201 samples. At 22050
        // samples a second that is about 9 ms at either end.
        for (size_t i = 0; i < 200; ++i) {
            around = std::max({around, std::abs(v[i + 1] - v[i]), std::abs(v[v.size() - 2 - i] - v[v.size() - 1 - i])});
        }
        // If the largest step nearby is 0.02, a jump of 0.015 from the last sample to the first
        // passes and one of 0.05 fails.
        EXPECT_LE(std::abs(v.front() - v.back()), around) << loop.name;
    }
}

TEST(SoundContent, a_fault_names_the_field_and_what_was_expected) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string fault;
    };
    // Limits are tried just outside, such as 65 channels against a maximum of 64. The row with
    // another rate makes more than one file wrong at once yet expects sounds.bucket.files[0], so
    // it relies on the order in which the parser visits the files.
    const std::vector<Case> cases = {
        {"a sound the game plays left out", [](Json& j) { j["sounds"].erase("tap"); },
         "sounds.tap: expected a sound (the game plays it; missing)"},
        {"a sound the game never plays", [](Json& j) { j["sounds"]["boing"] = j["sounds"]["tap"]; },
         "sounds.boing: expected one of the game's sounds (the game never plays this one)"},
        {"a gain beyond full", [](Json& j) { j["sounds"]["bucket"]["gain"] = 1.5; },
         "sounds.bucket.gain: expected a number from 0 to 1"},
        {"no voice", [](Json& j) { j["sounds"]["peg"]["voices"] = 0; },
         "sounds.peg.voices: expected a whole number >= 1"},
        {"a misspelt key", [](Json& j) { j["sounds"]["tap"]["volume"] = 1; }, "sounds.tap.volume: unknown key"},
        {"a file that is not there", [](Json& j) { j["sounds"]["bucket"]["files"][0] = "sounds/nothing.wav"; },
         "sounds.bucket.files[0]: expected a WAV file in the content folder (sounds/nothing.wav: cannot be read)"},
        {"a file outside the content folder", [](Json& j) { j["sounds"]["bucket"]["files"][0] = "../sounds.wav"; },
         "sounds.bucket.files[0]: expected a file name inside the content folder"},
        {"files of another rate", [](Json& j) { j["sampleRate"] = 44100; },
         "sounds.bucket.files[0]: expected mono 16-bit sound at 44100 samples a second (sounds/bucket.wav: mono, "
         "16-bit, 22050 samples a second)"},
        {"a file that is no sound", [](Json& j) { j["music"]["board"]["file"] = "sounds.json"; },
         "music.board.file: expected a WAV file in the content folder (sounds.json: not a WAV file)"},
        {"a screen's loop that does not exist", [](Json& j) { j["screens"]["Tumblo"] = "bored"; },
         "screens.Tumblo: expected the name of a loop of \"music\""},
        {"too many channels", [](Json& j) { j["channels"] = 65; },
         "channels: expected a number of channels from 1 to 64"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each row, or the damage of earlier rows would still be there and could
        // be reported first.
        Json json = ShippedJson();
        c.change(json);
        const auto loaded = ParseSoundContent(json.dump(), TUMBLO_CONTENT_DIR);
        EXPECT_EQ(loaded.fault().line, "content/sounds.json: " + c.fault) << c.what;
    }
}

} // namespace
} // namespace game::sound
