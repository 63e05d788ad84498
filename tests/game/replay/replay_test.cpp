/*
 * Covers recordings of play sessions from the bytes of the file up to a whole game. The first
 * tests hand text or paths to the parser and the reader and check what comes back, down to the
 * wording of a refusal. The `RecordedSession` tests then drive a real `GameApp` on a fake clock,
 * writing each input and frame length to a file as they are applied, and play that file back
 * without a window. The replay counts as right when its final state equals, as JSON, the one the
 * live session ended in. Seed, clock, screen size and starting save must therefore be the same on
 * both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "game/app/game_app.h"
#include "game/data/player_data.h"
#include "game/replay/content_hash.h"
#include "game/replay/replay_file.h"
#include "game/replay/replay_player.h"
#include "support/result.h"

namespace game::replay {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Kind = ReplayEvent::Kind;

// Only names a path; the caller creates and removes what stands there. The process id keeps test
// processes running at the same time out of each other's files, and `name` keeps the folders of
// one process apart.
fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / ("tumblo-replay-test-" + name + "-" + std::to_string(::getpid()));
}

TEST(ReplayFile, bytes_go_to_base64_and_back) {
    // One text holding each byte value once, so no value can be lost to sign or to a terminating
    // zero. Its 256 bytes make 86 groups of three, the last one padded, and so 344 characters.
    std::string every;
    for (int i = 0; i < 256; ++i) {
        every += static_cast<char>(i);
    }
    // Lengths 0 to 4 pass through each padding case. The text with a zero byte is given its
    // length, since without it the string would end at that zero and be empty.
    for (const std::string& bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                                     std::string("foob"), std::string("\0\xff\x10", 3), every}) {
        const std::string text = Base64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(FromBase64(text), bytes) << text;
    }
    EXPECT_EQ(Base64("foob"), "Zm9vYg==");
    // In turn: a length that is no multiple of four, a group with a single character before its
    // padding, a character after padding, characters outside the alphabet, and padding in the
    // middle of the text.
    for (const char* bad : {"abc", "a===", "ab=c", "@@@@", "Zm9v=m9v"}) {
        EXPECT_FALSE(FromBase64(bad)) << bad;
    }
}

TEST(ReplayFile, a_file_that_is_not_a_whole_recording_is_refused_with_the_line_at_fault) {
    const std::string header = R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":[414,896]})";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "empty"},
        {"hello\n", "line 1: not JSON"},
        {R"({"seed":3})", "not a recording"},
        {R"({"tumbloReplay":1,"seed":-3,"clock":5,"contentHash":"ab","screen":[414,896]})", "line 1: the header"},
        {R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":[414]})", "line 1: the header"},
        {R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":[414,896],"save":"@@"})", "line 1: save"},
        {header + "\n[-0.1]\n", "line 2: expected a frame"},
        {header + "\n[0.016]\n[0.016,[\"fly\"]]\n", "line 3: not an input"},
        {header + "\n[0.016,[\"p\",1,2]]\n", "line 2: not an input"},
        {header + "\n[0.016,[\"k\",\"enter\"]]\n", "line 2: not an input"},
        // Numbers beyond what the fields hold are refused, not converted.
        {R"({"tumbloReplay":6.6e55,"seed":3,"clock":5,"contentHash":"ab","screen":[414,896]})", "not a recording"},
        {R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":[1e300,896]})", "line 1: the header"},
        {R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":5})", "line 1: the header"},
        {header + "\n[0.016,[\"m\",1e300,2]]\n", "line 2: not an input"},
        {header + "\n[1e300]\n", "line 2: expected a frame"},
        {"\n[0.016]\n", "not a recording"},
        {"\n\n", "empty"},
        // Deeper than any line of a recording: refused before anything recurses through it.
        {header + "\n[0.016," + std::string(100000, '[') + std::string(100000, ']') + "]\n",
         "line 2: nested deeper than 16 levels"},
        {header + "\n{\"final\":" + std::string(100000, '[') + std::string(100000, ']') + "}\n",
         "line 2: nested deeper than 16 levels"},
        {R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"ab","screen":)" + std::string(100000, '[') + "\n",
         "line 1: nested deeper than 16 levels"},
    };
    // `error` is looked for inside the message and need not be the whole of it, so a case pins the
    // line number and the kind of fault while the rest of the wording stays free.
    for (const Case& c : cases) {
        const auto parsed = ParseReplay(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.fault().line.find(c.error), std::string::npos) << c.text << " gave: " << parsed.fault().line;
    }
    // The counterpart of the refusals: the same header with one frame carrying three kinds of
    // input. `["p",1.5,2,1]` becomes a pointer event at (1.5, 2) with its flag true, and with no
    // `final` line the recording has no final state.
    const auto fine = ParseReplay(header + "\n[0.016,[\"p\",1.5,2,1],[\"size\",300,600],[\"video-close\"]]\n");
    ASSERT_TRUE(Succeeded(fine));
    ASSERT_EQ(fine->frames.size(), 1u);
    EXPECT_EQ(fine->frames[0].events,
              (std::vector<ReplayEvent>{
                  {Kind::Pointer, {1.5f, 2}, true}, {Kind::ScreenSize, {300, 600}}, {Kind::VideoClose}}));
    EXPECT_FALSE(fine->finalState);
}

// A bracket inside a text is no level, and a recording's own depth is read.
TEST(ReplayFile, brackets_in_texts_do_not_count_as_levels) {
    // The escaped quote near the end checks that the depth count follows JSON's escapes. If it
    // took that quote for the end of the text, the bracket after it would count as a level. The
    // parsed hash has the quote without its backslash.
    const std::string header =
        R"({"tumbloReplay":1,"seed":3,"clock":5,"contentHash":"[[[[[[[[[[[[[[[[[[\"[","screen":[414,896]})";
    const auto replay = ParseReplay(header + "\n{\"final\":[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]}\n");
    ASSERT_TRUE(Succeeded(replay));
    EXPECT_EQ(replay->header.contentHash, "[[[[[[[[[[[[[[[[[[\"[");
}

// What the reader is given on the command line: only a regular file, and one of a recording's size.
TEST(ReplayFile, a_file_that_cannot_be_a_recording_is_refused_without_being_read) {
    const fs::path folder = Folder("files");
    fs::create_directories(folder);
    const fs::path large = folder / "large.rec";
    std::ofstream(large) << "{}";
    // Stretches the two-byte file to one byte over the limit without writing that much from here.
    // The limit itself is the 67108864 named in the expected message, so a change of
    // `kMaxReplayBytes` needs that text changed too.
    fs::resize_file(large, kMaxReplayBytes + 1);
    struct Case {
        fs::path file;
        std::string error;
    };
    // `/dev/zero` never comes to an end, so a reader that went on until the end of the file would
    // not return. The folder and the absent file give the same message as the device.
    std::vector<Case> cases = {
        {large, large.string() + ": larger than 67108864 bytes"},
        {"/dev/zero", "/dev/zero: cannot be read"},
        {folder, folder.string() + ": cannot be read"},
        {folder / "absent.rec", (folder / "absent.rec").string() + ": cannot be read"},
    };
#ifndef __EMSCRIPTEN__ // a browser's file system has no named pipes
    // Opening a pipe for reading normally waits for a writer, and none comes here. A reader that
    // opened the path before looking at its type would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe.rec").c_str(), 0600), 0);
    cases.push_back({folder / "pipe.rec", (folder / "pipe.rec").string() + ": cannot be read"});
#endif
    for (const auto& c : cases) {
        const auto read = ReadReplay(c.file);
        EXPECT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.fault().line, c.error);
    }
    fs::remove_all(folder);
}

// A session driven as the window drives the game (frames of uneven length, taps, a trip to the background and back,
// a resize), recorded as it plays, from a returning player's save.
class RecordedSession : public ::testing::Test {
protected:
    // Starts from empty folders, so nothing left by an earlier process with the same id gets into
    // the session. The save and the consent file written here are the start that `Record` copies
    // into the header.
    RecordedSession() {
        fs::remove_all(data_);
        fs::remove_all(scratch_);
        fs::create_directories(data_);
        Data::PlayerData player;
        EXPECT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
        player.InitShopItemOwned();
        // An amount a new game would not be expected to show by chance: the test later asks for at
        // least 77 at the end, which ties the session to this save.
        player.ChangeCurrencyValue(Data::GameData::RewardType::SoftCurrency, 77);
        // A returning player, with the consent kept in both places: the board takes the session's taps.
        for (int step = 0; step < 6; ++step) {
            player.TutoIncrement();
        }
        player.ChangeIsTuto(false);
        player.ChangeGdpr(true);
        // The folder has to be set before `Save`, so that the save lands in `data_`, where both
        // `ReadStartFiles` and the app look for it.
        player.SetDataFolder(data_);
        player.Save();
        std::ofstream(data_ / kAdConsentFile) << R"({"hasUserConsent": true})";
    }
    ~RecordedSession() override {
        fs::remove_all(data_);
        fs::remove_all(scratch_);
        fs::remove(file_);
    }

    /// Plays and records the session; its final player state.
    Json Record() {
        ReplayHeader header;
        header.seed = 21;
        header.contentHash = ContentHash(TUMBLO_CONTENT_DIR);
        header.clock = engine::TicksFromCivil(2027, 3, 4, 20, 15, 0);
        header.screenSize = {414, 896};
        // Read before the game is created on the same folder, so the header holds the save as it
        // stood at the start and not one the session has written since.
        ReadStartFiles(data_, header);
        ReplayWriter writer;
        EXPECT_TRUE(Succeeded(writer.Open(file_, header)));

        AppOptions options;
        options.dataDir = data_;
        // Seed, screen size and the clock's start are all taken from the header. A value set here
        // on its own would make the live session differ from what the replay is told.
        options.seed = header.seed;
        options.screenSize = header.screenSize;
        options.window = true;
        auto created = GameApp::Create(options, std::make_unique<engine::FakeClock>(header.clock));
        EXPECT_TRUE(Succeeded(created));
        std::unique_ptr<GameApp> app = *std::move(created);
        app->Start();
        // One step of the session, written and played alike: first the events, in order, then the
        // frame that takes them in. An event added after its `Frame` call would belong to the next
        // frame of the recording.
        auto play = [&](double seconds, std::vector<ReplayEvent> events = {}) {
            for (const ReplayEvent& event : events) {
                writer.Add(event);
                ApplyEvent(*app, event);
            }
            writer.Frame(seconds);
            app->engine().Frame(seconds);
        };
        for (int frame = 0; frame < 420; ++frame) {
            std::vector<ReplayEvent> events;
            // Taps fall on frames 10, 35, 60 and so on up to 410, at most 17 of them, since a
            // frame without a tap point goes without. `x` moves between -2 and 2: frame 10 gives
            // -1.5 and frame 35 gives 2. None of these frames is one of the special ones below.
            if (frame % 25 == 10) {
                const float x = -2.0f + static_cast<float>(frame % 9) * 0.5f;
                if (const auto at = app->BoardTapPoint(x)) {
                    events = {{Kind::Move, *at}, {Kind::Pointer, *at, true}, {Kind::Pointer, *at, false}};
                }
            }
            if (frame == 200) {
                events.push_back({Kind::Pause, {}, true});
                events.push_back({Kind::Focus, {}, false});
            }
            if (frame == 201) {
                events.push_back({Kind::Pause, {}, false});
                events.push_back({Kind::Focus, {}, true});
            }
            if (frame == 300) {
                events.push_back({Kind::ScreenSize, {414, 880}});
            }
            // A desktop's frames are never quite a sixtieth; coming back from the background brings a long one.
            const double seconds = frame == 201 ? 95.0 : 1.0 / 60.0 + (frame % 7 - 3) * 0.0007;
            // Ordinary frames last between about 0.0146 s (`frame % 7` is 0) and 0.0188 s (it is
            // 6), which shows up a replay that steps by a fixed sixtieth. On frame 201 the return
            // events come before the 95 seconds pass.
            play(seconds, std::move(events));
        }
        // Taken after the last frame and given both to the file and to the caller, so a test can
        // compare the stored state, the replayed one and the live one.
        const Json state = app->StateJson();
        writer.Finish(state);
        return state;
    }

    const fs::path data_ = Folder("data");
    const fs::path scratch_ = Folder("scratch");
    // `+=` joins the suffix to the last name of the path without a separator, so this is a single
    // file beside the two folders and is removed on its own.
    const fs::path file_ = Folder("session") += ".rec";
};

TEST_F(RecordedSession, the_headless_replay_ends_in_the_recorded_state_and_its_inputs_are_what_got_it_there) {
    const Json recorded = Record();
    // The session played: balls went and the cooldown's clock was read across the trip to the background.
    EXPECT_LT(recorded["ballsNumber"].get<int>(), 50);
    EXPECT_GE(recorded["softCurrencyNumber"].get<double>(), 77.0);

    const auto replay = ReadReplay(file_);
    ASSERT_TRUE(Succeeded(replay));
    ASSERT_TRUE(replay->header.save);
    EXPECT_EQ(replay->frames.size(), 420u);
    ASSERT_TRUE(replay->finalState);
    EXPECT_EQ(*replay->finalState, recorded);

    // In a fresh folder of its own, and in a named one that holds another player's save.
    const auto fresh = PlayReplay(*replay, {TUMBLO_CONTENT_DIR, {}});
    ASSERT_TRUE(Succeeded(fresh));
    EXPECT_EQ(fresh->finalState, recorded);
    EXPECT_EQ(fresh->frames, 420u);
    fs::create_directories(scratch_);
    // Text that is no save at all. The named folder can only lead to the recorded state if the
    // replay puts the recording's own save in its place.
    std::ofstream(scratch_ / kSaveFile) << "someone else's save";
    const auto named = PlayReplay(*replay, {TUMBLO_CONTENT_DIR, scratch_});
    ASSERT_TRUE(Succeeded(named));
    EXPECT_EQ(named->finalState, recorded);

    // Without its taps the same frames end elsewhere.
    Replay untapped = *replay;
    // Works on a copy and takes out the pointer events alone; moves, pause, focus, resize and
    // frame lengths stay. The balls then remain at 50, where the recorded session ended below
    // that, so equal states above come from replayed taps.
    for (ReplayFrame& frame : untapped.frames) {
        std::erase_if(frame.events, [](const ReplayEvent& event) { return event.kind == Kind::Pointer; });
    }
    const auto other = PlayReplay(untapped, {TUMBLO_CONTENT_DIR, {}});
    ASSERT_TRUE(Succeeded(other));
    EXPECT_NE(other->finalState, recorded);
    EXPECT_EQ(other->finalState["ballsNumber"], 50);
}

TEST_F(RecordedSession, a_recording_of_other_content_says_so_and_does_not_play) {
    Record();
    const auto replay = ReadReplay(file_);
    ASSERT_TRUE(Succeeded(replay));
    const fs::path variant = scratch_ / "content";
    fs::create_directories(variant);
    fs::copy(TUMBLO_CONTENT_DIR, variant, fs::copy_options::recursive);
    // A newline at the end leaves the JSON's meaning as it was, yet the recording is refused: the
    // hash follows the bytes of the file and not its values.
    std::ofstream(variant / "gamedata.json", std::ios::app) << "\n";
    const auto outcome = PlayReplay(*replay, {variant, {}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.fault().line.find("other content"), std::string::npos) << outcome.fault().line;
    EXPECT_EQ(outcome.fault().line.find('\n'), std::string::npos);
    // The art does not count: a variant that only redraws a picture replays.
    EXPECT_NE(ContentHash(variant), ContentHash(TUMBLO_CONTENT_DIR));
    // Puts the original bytes back first, so that the redrawn picture is the only difference left
    // when the hashes are compared again.
    std::ofstream(variant / "gamedata.json") << std::ifstream(fs::path(TUMBLO_CONTENT_DIR) / "gamedata.json").rdbuf();
    std::ofstream(variant / "art" / "board" / "background.svg", std::ios::app) << "<!-- redrawn -->";
    EXPECT_EQ(ContentHash(variant), ContentHash(TUMBLO_CONTENT_DIR));
}

} // namespace
} // namespace game::replay
