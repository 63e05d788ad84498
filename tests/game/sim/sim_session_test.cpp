/*
 * Feeds one-line text commands to a simulated game and checks the JSON that comes back, refusals
 * included. The session tests share a fixture that gives each test a fresh session over an emptied
 * data folder; commands such as `state` work there only between `start` and `quit`. The remaining
 * tests bypass the session: they call CheckAnswer on hand-made answers and ParseSimArguments on
 * word lists. A session reports a refusal as an `error` field in its answer, while those two
 * functions return a result whose fault carries the message.
 */
#include "game/sim/sim_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/content_reader.h"
#include "game/sim/sim_expect.h"
#include "game/sim/sim_options.h"
#include "support/result.h"

namespace game::sim {
namespace {

class SimSessionTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running side by side out of each
    // other's saves. The folder is emptied here as well as in the destructor, because a run that
    // crashed leaves its files behind and a process id can come round again.
    SimSessionTest() : folder(std::filesystem::temp_directory_path() / ("sim-test-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        SimOptions options;
        options.seed = 3;
        options.dataDir = folder.string();
        session = std::make_unique<SimSession>(options);
    }
    ~SimSessionTest() override {
        // The session is released before its folder is deleted, so nothing it does while closing
        // can touch the folder after the removal.
        session.reset();
        std::filesystem::remove_all(folder);
    }
    // A line that answers nothing becomes a null value here. Null has no `error` field, and
    // indexing the temporary yields null, so a test that expected an answer fails its comparison
    // instead of throwing.
    nlohmann::json Run(const std::string& line) { return session->Execute(line).value_or(nlohmann::json()); }

    std::filesystem::path folder;
    std::unique_ptr<SimSession> session;
};

TEST_F(SimSessionTest, a_bad_command_answers_an_error_and_the_run_goes_on) {
    // These are sent before any `start`. Some are malformed, such as `run abc`; `state` is well
    // formed and is refused because no game is running yet.
    const char* bad[] = {"fly 3",   "run",     "run abc",   "run -1", "frames 2.5", "clock tomorrow",
                         "tap 1 2", "focus 2", "key enter", "state",  "drop 0.4",   "expect state"};
    for (const char* line : bad) {
        EXPECT_TRUE(Run(line).contains("error")) << line;
    }
    // The session remembers that a command was refused, yet the `start` that follows still works.
    EXPECT_TRUE(session->failed());
    EXPECT_EQ(Run("start")["screen"], "Tumblo");
    EXPECT_EQ(Run("screen")["screen"], "Tumblo");
    EXPECT_TRUE(Run("start").contains("error")) << "a second start while running";
    EXPECT_TRUE(Run("press NoSuchButton").contains("error"));
    EXPECT_TRUE(Run("screenshot out.png").contains("error")) << "headless";
    EXPECT_TRUE(Run("ad sideways").contains("error"));
}

TEST_F(SimSessionTest, arguments_beyond_what_the_game_can_take_answer_an_error) {
    EXPECT_EQ(Run("clock 2027-03-04T05:06:07")["clock"], "2027-03-04T05:06:07");
    // Relative moves are in seconds. The two 1e300 values are far beyond any 64-bit count, while
    // the other two are ordinary numbers that leave the four-digit years: 3e11 seconds is about
    // 9,500 years, which from 2027 lands past the year 11000.
    for (const char* line : {"clock +1e300", "clock -1e300", "clock -1e12", "clock +3e11"}) {
        EXPECT_TRUE(Run(line).contains("error")) << line;
    }
    // A move by zero is a way to read the clock without changing it.
    EXPECT_EQ(Run("clock +0")["clock"], "2027-03-04T05:06:07") << "a refused move leaves the clock";
    ASSERT_EQ(Run("start")["screen"], "Tumblo");
    // 3e38 still fits in a float, so the drop has to be refused for its range and not for failing
    // to parse. The list index is too long for a 64-bit integer.
    for (const char* line : {"drop 3e38", "drop -1e30", "expect state :: drawNumbers.99999999999999999999999 == 1"}) {
        EXPECT_TRUE(Run(line).contains("error")) << line;
    }
    // A drop that went through would have cost one of the 50 starting balls.
    EXPECT_EQ(Run("state")["ballsNumber"], 50) << "no ball left the screen's edge";
    EXPECT_EQ(Run("screen")["screen"], "Tumblo");
}

TEST_F(SimSessionTest, drops_stop_at_the_first_tap_after_which_their_check_holds) {
    ASSERT_EQ(Run("start")["screen"], "Tumblo");
    Run("press GdprClose");
    Run("run 2");
    EXPECT_EQ(Run("drops 1 1")["dropped"], 1);
    // The tutorial's first step ends once the drops have paid more than 100 coins.
    const nlohmann::json dropped = Run("drops 20 1 until state :: tutoStep == 1");
    // This must stop the test on failure: `dropped` is const, and indexing a const JSON object
    // with a missing key is undefined behaviour.
    ASSERT_TRUE(dropped.contains("dropped")) << dropped;
    // Each drop costs one ball, and the single drop above counts too: had this command reported 4,
    // the state would show 50 - 1 - 4 = 45.
    EXPECT_EQ(Run("state")["ballsNumber"], 50 - 1 - dropped["dropped"].get<int>());
    // The condition already holds when the command begins, but it is looked at only after a tap,
    // so the least that can be dropped is 1, not 0.
    EXPECT_EQ(Run("drops 20 1 until state :: tutoStep == 1")["dropped"], 1) << "holds after the first tap";
    // With fewer than 50 balls left the condition is out of reach, so both taps are spent and the
    // answer is an error quoting the check.
    const nlohmann::json never = Run("drops 2 0.5 until state :: ballsNumber > 1000");
    EXPECT_EQ(never["error"], "drops: state :: ballsNumber > 1000 did not hold after 2 taps");
    // In turn: no taps, a fractional count, a zero second number, `while` in place of `until`, an
    // `until` with no check, and a check on an unknown command.
    for (const char* line : {"drops 0 1", "drops 2.5 1", "drops 2 0", "drops 2 1 while state :: a == 1",
                             "drops 2 1 until state", "drops 2 1 until nothing :: a == 1"}) {
        EXPECT_TRUE(Run(line).contains("error")) << line;
    }
}

TEST_F(SimSessionTest, an_answer_echoing_bytes_that_are_not_utf8_still_prints) {
    // The byte 0xFF never occurs in UTF-8, and the JSON library's default printing throws on such
    // text. AnswerLine has to print the replacement character U+FFFD instead, whose bytes are EF
    // BF BD.
    const nlohmann::json answer = Run("fly\xff");
    ASSERT_TRUE(answer.contains("error"));
    EXPECT_EQ(AnswerLine(answer), "{\"error\":\"unknown command 'fly\xef\xbf\xbd'\"}");
}

TEST_F(SimSessionTest, a_check_of_an_answer_echoing_bytes_that_are_not_utf8_answers_an_error) {
    // The inner command answers with an `error` field and no `errors` field, so the first check
    // fails on the value and the second on the path. Both failures must still be printable.
    for (const char* line : {"expect fly\xff :: error == x", "expect fly\xff :: errors == x"}) {
        const nlohmann::json answer = Run(line);
        ASSERT_TRUE(answer.contains("error")) << line;
        EXPECT_NE(AnswerLine(answer).find("fly\xef\xbf\xbd"), std::string::npos) << AnswerLine(answer);
    }
}

TEST_F(SimSessionTest, a_settings_file_beyond_the_size_limit_stops_the_start_with_one_line) {
    // An output stream does not create missing folders, so the folder has to exist before the file
    // is written.
    std::filesystem::create_directories(folder);
    const std::string large = (folder / "large.json").string();
    std::ofstream(large) << "{}";
    // Growing the file puts it one byte over the limit without writing a megabyte of text. The
    // message names the limit, 1024 * 1024 = 1048576, not the file's size.
    std::filesystem::resize_file(large, content::kMaxFileBytes + 1);
    SimOptions options;
    options.dataDir = folder.string();
    options.settingsFile = large;
    SimSession bounded(options);
    EXPECT_EQ(bounded.Execute("start").value_or(nlohmann::json())["error"], large + ": larger than 1048576 bytes");
}

TEST_F(SimSessionTest, comments_and_blank_lines_answer_nothing) {
    // Execute is called directly because Run would turn the absent answer into null and hide the
    // difference.
    EXPECT_FALSE(session->Execute("").has_value());
    EXPECT_FALSE(session->Execute("   # a comment").has_value());
    EXPECT_EQ(Run("clock 2027-03-04T05:06:07 # set the clock")["clock"], "2027-03-04T05:06:07");
    EXPECT_EQ(Run("clock +3600")["clock"], "2027-03-04T06:06:07");
    EXPECT_FALSE(session->failed());
}

TEST_F(SimSessionTest, quit_and_start_is_a_restart_from_the_save) {
    Run("start");
    const nlohmann::json before = Run("state");
    Run("quit");
    EXPECT_TRUE(Run("state").contains("error"));
    Run("start");
    EXPECT_EQ(Run("state")["userID"], before["userID"]);
}

// Headless runs open nothing: `urls` shows each address the game asked to open, once, in order.
TEST_F(SimSessionTest, urls_answers_the_addresses_opened_since_the_last_urls) {
    Run("start");
    // The whole answer is compared, so with nothing opened the field must be present as an empty
    // array, not missing or null.
    EXPECT_EQ(Run("urls"), (nlohmann::json{{"urls", nlohmann::json::array()}}));
    Run("press Terms");
    Run("press Privacy");
    const nlohmann::json opened = Run("urls")["urls"];
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].get<std::string>().ends_with("/terms-conditions/"));
    EXPECT_TRUE(opened[1].get<std::string>().ends_with("/privacy-policy/"));
    EXPECT_EQ(Run("urls")["urls"].size(), 0u);
    EXPECT_TRUE(Run("urls 3").contains("error"));
}

TEST(SimExpect, checks_paths_operators_and_previous_answers) {
    const nlohmann::json answer = {{"objects", {{{"text", "00:59"}, {"active", true}}}}, {"n", 5}};
    const nlohmann::json previous = {{"n", 5}};
    struct Case {
        const char* check;
        bool holds;
    };
    // Unquoted 00:59 is not valid JSON and is compared as plain text. `last.` reads from the
    // previous answer. A false result covers a comparison that does not hold, a path past the end
    // and an unknown operator alike.
    const Case cases[] = {{"objects.0.text == \"00:59\"", true},
                          {"objects.0.text == 00:59", true},
                          {"objects.size == 1", true},
                          {"objects.0.active == true", true},
                          {"n >= 5", true},
                          {"n < 5", false},
                          {"n == last.n", true},
                          {"objects.0.text contains 59", true},
                          {"objects.1.text == x", false},
                          {"n ~ 5", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CheckAnswer(answer, c.check, previous).ok(), c.holds) << c.check;
    }
}

// Comparing and printing JSON recurse once per level: a value nested deeper than any answer is refused with an error
// instead of overflowing the stack, while one as deep as the limit is still compared.
TEST(SimExpect, a_value_nested_beyond_any_answer_is_refused) {
    const nlohmann::json answer = {{"objects", {{{"text", "00:59"}}}}, {"n", 5}};
    // nested(2) gives "[[]]": the depth counts the arrays, the innermost empty one included.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    for (const char* op : {"==", "!=", "contains"}) {
        for (const char* path : {"n", "objects", "objects.0.text"}) {
            const std::string check = std::string(path) + " " + op + " " + nested(100'000);
            // The message is matched because several of these checks, such as `n ==` an array,
            // would fail as plain mismatches even without a depth limit.
            EXPECT_NE(CheckAnswer(answer, check, {}).fault().line.find("nested deeper than"), std::string::npos)
                << path << op;
        }
    }
    // The number 5 differs from any array, so this check holds by value at both depths; only the
    // limit can make the next one fail.
    EXPECT_TRUE(Succeeded(CheckAnswer(answer, "n != " + nested(kMaxExpectedNesting), {})));
    EXPECT_FALSE(CheckAnswer(answer, "n != " + nested(kMaxExpectedNesting + 1), {}).ok());
    EXPECT_TRUE(Succeeded(CheckAnswer(answer, "n != [\"" + nested(100'000) + "\"]", {}))) << "brackets inside a string";
}

TEST_F(SimSessionTest, an_expect_with_a_deeply_nested_value_answers_an_error_and_the_run_goes_on) {
    ASSERT_EQ(Run("start")["screen"], "Tumblo");
    const nlohmann::json answer =
        Run("expect state :: ballsNumber == " + std::string(100'000, '[') + std::string(100'000, ']'));
    EXPECT_TRUE(answer.contains("error"));
    EXPECT_EQ(Run("state")["ballsNumber"], 50);
}

TEST(SimArguments, options_are_checked) {
    // The word list is taken by value so that the program's name can be put in front, where
    // argv[0] belongs.
    auto parse = [](std::vector<const char*> words) {
        words.insert(words.begin(), "tumblo-sim");
        return ParseSimArguments(static_cast<int>(words.size()), const_cast<char**>(words.data()));
    };
    auto plain = parse({});
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->session.contentDir, std::filesystem::path(TUMBLO_CONTENT_DIR));
    EXPECT_FALSE(plain->verbose);
    auto good = parse({"--seed", "9", "--screen", "828x1792", "--content", "variant", "--verbose", "play.sim"});
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good->session.seed, 9u);
    EXPECT_EQ(good->session.screenSize, (engine::Vec2{828, 1792}));
    EXPECT_EQ(good->session.contentDir, std::filesystem::path("variant"));
    EXPECT_TRUE(good->verbose);
    EXPECT_EQ(good->script, "play.sim");
    EXPECT_FALSE(good->window.has_value());
    auto window = parse({"--window", "600x800"});
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window->window, (engine::Vec2{600, 800}));
    // The last entry joins two options that are well formed on their own, since a screen size and
    // a window size exclude each other. Two scripts are refused as well.
    for (std::vector<const char*> bad : {std::vector<const char*>{"--seed", "-1"},
                                         {"--screen", "0x5"},
                                         {"--screen", "big"},
                                         {"--fast"},
                                         {"a.sim", "b.sim"},
                                         {"--seed"},
                                         {"--content"},
                                         {"--window", "wide"},
                                         {"--screen", "414x896", "--window", "600x800"}}) {
        const auto parsed = parse(bad);
        EXPECT_FALSE(parsed.ok()) << bad[0];
        EXPECT_FALSE(parsed.fault().line.empty());
    }
}

} // namespace
} // namespace game::sim
