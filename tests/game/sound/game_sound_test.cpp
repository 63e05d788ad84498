/*
 * Checks which music loop and effects get through as screens change, the app goes away and the two
 * settings switches are flipped. An engine with empty screens drives the sound while a recording
 * takes what is played, so a test can compare what the sound reports with what was recorded and
 * mixed. The switches are kept in a file that Restart reads again, so a test that edits the file
 * must do so before that call.
 */
#include "game/sound/game_sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/sound/sound_names.h"
#include "sound_fixture.h"

namespace game::sound {
namespace {

using engine::audio::PlayResult;

// The game's three screens, empty, on one engine with the game's sound.
class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() {
        for (const char* name : {"Init", "Tumblo", "Island"}) {
            engine.RegisterScreen(name, [](engine::Screen&) {});
        }
        // Every test therefore begins with the board loop due, unless it loads another screen or
        // restarts the sound.
        Show("Tumblo");
    }
    // A frame is run after the load, so callers look at the sound once the engine has had an
    // update on the new screen.
    void Show(const char* screen) {
        engine.LoadScreen(screen);
        engine.RunFrames(1);
    }
    // Reads the file afresh on each call, so a comparison shows what a switch has already written,
    // not what is held in memory. A missing or damaged file makes the parse throw and fails the
    // test.
    nlohmann::json Switches() const {
        std::ifstream in(sound.settingsFile());
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    // Declared after the engine because it is built on it; members are destroyed in reverse order,
    // so the engine outlives the sound.
    testing::RecordedSound sound{engine};
};

TEST_F(GameSoundTest, each_screen_plays_its_own_loop_and_the_start_none) {
    // Init comes while the board loop plays, so it shows that a loop is stopped; the second Tumblo
    // shows that the loop returns after another screen's.
    for (const auto& [screen, loop] : std::vector<std::pair<const char*, std::string>>{
             {"Init", ""}, {"Tumblo", "board"}, {"Island", "island"}, {"Tumblo", "board"}}) {
        Show(screen);
        EXPECT_EQ(sound.audio().musicHeard(), loop) << screen;
        EXPECT_EQ(sound.recording->musicPlaying(), loop) << screen;
    }
}

// Focus lost (another window, the phone's keyboard) or the app in the background: everything holds and nothing new
// starts, until the app has both back.
TEST_F(GameSoundTest, the_app_away_holds_the_sound_until_it_is_back) {
    struct Case {
        const char* what;
        std::function<void()> away;
        std::function<void()> back;
    };
    const std::vector<Case> cases = {
        {"focus lost", [&] { engine.NotifyFocus(false); }, [&] { engine.NotifyFocus(true); }},
        {"in the background", [&] { engine.NotifyPause(true); }, [&] { engine.NotifyPause(false); }},
        {"minimised: paused then unfocused",
         [&] {
             engine.NotifyPause(true);
             engine.NotifyFocus(false);
         },
         [&] {
             // Pause and focus are separate holds: lifting the pause alone must leave the sound
             // suspended, which is checked after a frame has run.
             engine.NotifyPause(false);
             engine.RunFrames(1);
             EXPECT_TRUE(sound.audio().suspended()) << "still without focus";
             engine.NotifyFocus(true);
         }},
    };
    for (const Case& c : cases) {
        c.away();
        engine.RunFrames(1);
        EXPECT_TRUE(sound.audio().suspended()) << c.what;
        EXPECT_TRUE(sound.recording->suspended()) << c.what;
        // A sound asked for now is dropped, not queued. The list at the end proves it: three cases
        // give three taps, where queued ones would make six.
        EXPECT_EQ(sound.audio().Play(kTap), PlayResult::Suspended) << c.what;
        c.back();
        engine.RunFrames(1);
        EXPECT_FALSE(sound.recording->suspended()) << c.what;
        EXPECT_EQ(sound.audio().Play(kTap), PlayResult::Played) << c.what;
        engine.RunSeconds(0.2);
    }
    EXPECT_EQ(sound.Played(), (std::vector<std::string>{"tap", "tap", "tap"}));
}

// The two switches of the settings popup: off cuts what plays there and then, nothing plays while off, and they are
// kept in audio.json for the next start.
TEST_F(GameSoundTest, the_switches_silence_at_once_and_are_there_after_a_restart) {
    EXPECT_EQ(sound.audio().Play(kFullCard), PlayResult::Played);
    engine.RunSeconds(0.5);
    // The position in the mix, in samples, at which the switches are flipped: at 22050 samples a
    // second, 0.5 s would be sample 11025.
    const auto cut = static_cast<size_t>(sound.recording->seconds() * 22050);
    sound.sound->SetSoundOn(false);
    // No frame has run since the switch, so the fanfare's voice must have been cut inside the call
    // itself.
    EXPECT_EQ(sound.audio().voices(), 0);
    EXPECT_EQ(sound.audio().Play(kTap), PlayResult::SoundOff);
    EXPECT_EQ(sound.audio().musicHeard(), "board");
    sound.sound->SetMusicOn(false);
    EXPECT_EQ(sound.audio().musicHeard(), "");
    EXPECT_EQ(Switches(), (nlohmann::json{{"sound", false}, {"music", false}}));
    engine.RunSeconds(0.5);
    // The mix: the fanfare and the loop until the switches, then nothing at all.
    const std::vector<float> mix = sound.Mix();
    // Half a second more is 11025 samples, and 11000 leaves room for rounding. The test has to
    // stop here on failure, since a subspan past the end is undefined behaviour.
    ASSERT_GT(mix.size(), cut + 11000);
    // The 2000 samples before the cut, about 91 ms, must be audible; otherwise the silence checked
    // next would prove nothing.
    EXPECT_GT(engine::audio::Measure(std::span(mix).subspan(cut - 2000, 2000)).peak, 0.05f);
    // 50 ms is 1102.5 samples, rounded up to 1103. From there on the peak must be exactly zero,
    // not merely quiet.
    EXPECT_EQ(engine::audio::Measure(std::span(mix).subspan(cut + 1103)).peak, 0.0f); // after the music's 50 ms cut

    sound.Restart();
    // Loading the screen makes its loop due again, so the empty name below is the switch's doing.
    Show("Tumblo");
    EXPECT_FALSE(sound.sound->soundOn());
    EXPECT_FALSE(sound.sound->musicOn());
    EXPECT_EQ(sound.audio().musicHeard(), "");
    EXPECT_EQ(sound.audio().Play(kTap), PlayResult::SoundOff);
    sound.sound->SetSoundOn(true);
    EXPECT_EQ(Switches(), (nlohmann::json{{"sound", true}, {"music", false}}));
    sound.Restart();
    Show("Tumblo");
    EXPECT_TRUE(sound.sound->soundOn());
    EXPECT_FALSE(sound.sound->musicOn());
    EXPECT_EQ(sound.audio().Play(kTap), PlayResult::Played);
    // The loop of the screen already showing starts at once, without another load.
    sound.sound->SetMusicOn(true);
    EXPECT_EQ(sound.audio().musicHeard(), "board");
}

TEST_F(GameSoundTest, a_missing_or_damaged_switches_file_leaves_both_on) {
    struct Case {
        const char* text; // nullptr: no file
        bool warned;
    };
    // The file counts as a whole or not at all: a missing key, an extra key or a wrong type leaves
    // both switches on, even where `sound` is a valid false. A missing file does the same but
    // without a warning.
    for (const Case& c :
         {Case{nullptr, false}, Case{"{\"sound\": false, \"music\": false}", false}, Case{"not json", true},
          Case{"{\"sound\": \"no\", \"music\": false}", true}, Case{"{\"sound\": false}", true},
          Case{"{\"sound\": false, \"music\": false, \"x\": 1}", true}}) {
        std::filesystem::remove(sound.settingsFile());
        if (c.text != nullptr) {
            std::ofstream(sound.settingsFile()) << c.text;
        }
        // The capture has to exist before Restart, because the warning is logged while the file is
        // read.
        engine::LogCapture log;
        sound.Restart();
        // True only for the second case, whose file turns both switches off; in every other case
        // both must be on.
        const bool stored = c.text != nullptr && !c.warned;
        EXPECT_EQ(sound.sound->soundOn(), !stored) << (c.text ? c.text : "no file");
        EXPECT_EQ(sound.sound->musicOn(), !stored) << (c.text ? c.text : "no file");
        EXPECT_EQ(log.Contains("sound and music are on"), c.warned) << (c.text ? c.text : "no file");
    }
}

TEST_F(GameSoundTest, a_screen_without_sound_plays_nothing) {
    engine::Engine bare(std::make_unique<engine::FakeClock>());
    EXPECT_EQ(GameSound::Of(bare), nullptr);
    Play(bare, kTap); // nothing to play through, and no harm
    EXPECT_EQ(GameSound::Of(engine), sound.sound.get());
    // The tap sent to the bare engine must not turn up in this one's recording.
    EXPECT_TRUE(sound.Played().empty());
}

} // namespace
} // namespace game::sound
