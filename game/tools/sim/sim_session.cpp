/*
 * Runs a game app from text commands, one line at a time, and answers each with JSON. Execute
 * splits a line, Dispatch finds the handler by the first word, and a handler that cannot go on
 * throws CommandError, which Execute turns into an error answer and notes as a failure. The app
 * exists from 'start' to 'quit', while the clock, the earlier answers and the walk of the taps
 * belong to the session and carry over to the next app. Commands that play the game do so through
 * RunFrames, at 1/60 s a frame. 'expect' and 'drops … until' both judge answers through Check.
 */
#include "game/sim/sim_session.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "game/sim/sim_expect.h"

namespace game::sim {
namespace {

/// A command that cannot run; its message becomes the {"error": …} answer.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The app reads the session's clock, which outlives every app the session starts.
class SessionClock final : public engine::Clock {
public:
    explicit SessionClock(engine::FakeClock& clock) : clock_(clock) {}
    engine::Ticks Now() const override { return clock_.Now(); }
    // Forwards to the session's clock instead of keeping a time of its own, so an app started
    // after 'quit' goes on from the time the last one reached.
    void AdvanceFrame(double seconds) override { clock_.AdvanceFrame(seconds); }

private:
    engine::FakeClock& clock_;
};

// Splits on whitespace, so runs of spaces and a trailing carriage return vanish and no word is
// ever empty. Clock relies on that when it reads value[0].
std::vector<std::string> SplitWords(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The rest of the line after the command word, for names with spaces ("BuyItem 0").
std::string Rest(const std::vector<std::string>& words, size_t from = 1) {
    std::string rest;
    for (size_t i = from; i < words.size(); ++i) {
        rest += (i > from ? " " : "") + words[i];
    }
    return rest;
}

// Takes the whole word or refuses it: for '12x' stod stops after 2 characters, which is not the
// size 3. 'inf' and 'nan' do parse, but fail the finite test. Numbers out of range make stod throw
// and are refused too.
double ParseNumber(const std::string& text, const char* what) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value)) {
        throw CommandError(std::string(what) + ": expected a number, got '" + text + "'");
    }
    return value;
}

void NeedArguments(const std::vector<std::string>& words, size_t count, const char* usage) {
    if (words.size() != count + 1) {
        throw CommandError(std::string("usage: ") + usage);
    }
}

bool ParseFlag(const std::string& text, const char* usage) {
    if (text == "0" || text == "1") {
        return text == "1";
    }
    throw CommandError(std::string("usage: ") + usage);
}

// The first moment past year 9999: a clock target must stay below it, not reach it.
const engine::Ticks kEndOfTime = engine::TicksFromCivil(10000, 1, 1);

// A finger only ever touches the screen.
void NeedOnScreen(engine::Vec2 point, engine::Vec2 screenSize, std::string_view command) {
    // The edges count as on the screen. The test is a negated "inside", so a NaN coordinate, for
    // which the comparisons are false, is refused too.
    if (!(point.x >= 0 && point.y >= 0 && point.x <= screenSize.x && point.y <= screenSize.y)) {
        throw CommandError(std::string(command) + ": the point is off the screen");
    }
}

nlohmann::json Ok() {
    return {{"ok", true}};
}

// The half width of the board that `drops` spreads its taps over (the board keeps them within its walls).
constexpr double kDropSpan = 2.4;

} // namespace

std::string AnswerLine(const nlohmann::json& answer) {
    // Indent -1 keeps the answer on one line, and non-ASCII text stays as it is. The replace
    // handler swaps broken UTF-8 for a replacement character, where the default handler would
    // throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SimSession::SimSession(SimOptions options) : options_(std::move(options)) {
    // Turns a member function into a callable for the table. The callables hold this, so the
    // session must stay at the same address for as long as the table is used.
    auto bind = [this](nlohmann::json (SimSession::*handler)(const Words&)) {
        return [this, handler](const Words& words) { return (this->*handler)(words); };
    };
    commands_ = {
        {"clock", bind(&SimSession::Clock)},
        {"start", bind(&SimSession::Start)},
        {"run", bind(&SimSession::Run)},
        {"frames", bind(&SimSession::Frames)},
        {"drop", bind(&SimSession::Drop)},
        {"drops", bind(&SimSession::Drops)},
        {"tap", bind(&SimSession::Tap)},
        {"press", bind(&SimSession::Press)},
        {"key", bind(&SimSession::Key)},
        {"focus", bind(&SimSession::Notice)},
        {"pause", bind(&SimSession::Notice)},
        {"ad", bind(&SimSession::Ad)},
        {"quit", bind(&SimSession::Quit)},
        {"state", bind(&SimSession::State)},
        {"gamedata", bind(&SimSession::GameDataAnswer)},
        {"events", bind(&SimSession::Events)},
        {"urls", bind(&SimSession::Urls)},
        {"find", bind(&SimSession::Find)},
        {"screen", bind(&SimSession::ScreenAnswer)},
        {"screenshot", bind(&SimSession::Screenshot)},
        {"sounds",
         [this](const Words& words) {
             NeedArguments(words, 0, "sounds");
             return RunningApp().TakeSounds();
         }},
        {"expect", bind(&SimSession::Expect)},
    };
}

SimSession::~SimSession() = default;

// A blank line, or one with nothing but a comment, gives nullopt and changes nothing. Only
// CommandError is caught; other exceptions pass through to the caller.
std::optional<nlohmann::json> SimSession::Execute(std::string_view line) {
    // Everything from '#' on is a comment, even in the middle of a word. Without a '#', find gives
    // npos and substr keeps the whole line.
    const auto hash = line.find('#');
    const Words words = SplitWords(line.substr(0, hash));
    if (words.empty()) {
        return std::nullopt;
    }
    nlohmann::json answer;
    try {
        answer = Dispatch(words);
    } catch (const CommandError& error) {
        answer = {{"error", error.what()}};
    }
    if (answer.contains("error")) {
        failed_ = true;
    } else if (words[0] != "expect") {
        // Only answers without an error are kept, and those of 'expect' are left out, so several
        // 'expect last :: …' lines in a row check the same answer.
        lastAnswer_ = answer;
        lastAnswerOf_[words[0]] = answer;
    }
    return answer;
}

nlohmann::json SimSession::Dispatch(const Words& words) {
    auto found = commands_.find(words[0]);
    if (found == commands_.end()) {
        throw CommandError("unknown command '" + words[0] + "'");
    }
    return found->second(words);
}

GameApp& SimSession::RunningApp() {
    if (!app_) {
        throw CommandError("the app is not started (use 'start')");
    }
    return *app_;
}

void SimSession::RunFrames(int count) {
    GameApp& app = RunningApp();
    // app_ is tested before each frame because the reference above would dangle once the app is
    // gone. Even a count of 0 needs a running app.
    for (int i = 0; i < count && app_; ++i) {
        app.engine().Frame(1.0 / 60.0);
    }
}

nlohmann::json SimSession::Clock(const Words& words) {
    NeedArguments(words, 1, "clock YYYY-MM-DDTHH:MM:SS | clock +SECONDS | clock -SECONDS");
    const std::string& value = words[1];
    // A sign means a move from the present time; without one the word is a date. The clock can be
    // set with no app running, and moving it plays no frames.
    if (value[0] == '+' || value[0] == '-') {
        // The clock reads dates of the years 1 to 9999 only; a move beyond them has no time to land on.
        const double seconds = ParseNumber(value, "clock");
        // Worked out in double before the clock is touched, so a huge move is refused here rather
        // than overflowing the tick count.
        const double target =
            static_cast<double>(clock_.Now()) + seconds * static_cast<double>(engine::kTicksPerSecond);
        if (target < 0 || target >= static_cast<double>(kEndOfTime)) {
            throw CommandError("clock: " + value + " seconds moves the clock outside the years 1 to 9999");
        }
        clock_.Advance(seconds);
    } else if (auto ticks = engine::ParseTicks(value)) {
        clock_.Set(*ticks);
    } else {
        throw CommandError("clock: expected YYYY-MM-DDTHH:MM:SS, +SECONDS or -SECONDS, got '" + value + "'");
    }
    return {{"clock", engine::FormatTicks(clock_.Now())}};
}

nlohmann::json SimSession::Start(const Words& words) {
    NeedArguments(words, 0, "start");
    if (app_) {
        throw CommandError("the app is already running (use 'quit' first)");
    }
    AppOptions options;
    if (!options_.dataDir.empty()) {
        options.dataDir = options_.dataDir;
    }
    if (!options_.settingsFile.empty()) {
        options.settingsFile = options_.settingsFile;
    }
    options.contentDir = options_.contentDir;
    options.seed = options_.seed;
    options.screenSize = options_.screenSize;
    options.debug = options_.debug;
    auto created = GameApp::Create(options, std::make_unique<SessionClock>(clock_));
    if (!created) {
        throw CommandError(created.fault().line);
    }
    app_ = *std::move(created);
    app_->Start();
    RunFrames(2); // "Init" lives for one frame, then the board replaces it and plays its first frame
    if (const engine::Result<>& built = app_->screensBuilt(); !built) {
        // Copied before the reset, since the result may live inside the app. The reset lets
        // 'start' be tried again after a failed build.
        const std::string line = built.fault().line;
        app_.reset();
        throw CommandError(line);
    }
    return {{"screen", app_->engine().screen() ? app_->engine().screen()->name() : ""}};
}

nlohmann::json SimSession::Run(const Words& words) {
    NeedArguments(words, 1, "run SECONDS");
    const double seconds = ParseNumber(words[1], "run");
    if (seconds < 0 || seconds > 86400) {
        throw CommandError("run: expected seconds from 0 to 86400");
    }
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and gives 1, 0.008 s is 0.48
    // and gives 0. The upper limit of 86400 s is 5184000 frames, the same as that of 'frames', and
    // fits an int.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    RunFrames(frames);
    return {{"frames", frames}};
}

nlohmann::json SimSession::Frames(const Words& words) {
    NeedArguments(words, 1, "frames COUNT");
    const double count = ParseNumber(words[1], "frames");
    if (count < 0 || count > 5'184'000 || count != std::floor(count)) {
        throw CommandError("frames: expected a whole number from 0 to 5184000");
    }
    RunFrames(static_cast<int>(count));
    return {{"frames", static_cast<int>(count)}};
}

void SimSession::TapBoard(double worldX, std::string_view command) {
    GameApp& app = RunningApp();
    const std::optional<engine::Vec2> point = app.BoardTapPoint(static_cast<float>(worldX));
    if (!point) {
        throw CommandError(std::string(command) + ": there is no board on the screen");
    }
    NeedOnScreen(*point, app.engine().screenSize(), command);
    // Press and release are queued together before a single frame runs, so a tap costs exactly one
    // frame, which Drops counts on.
    app.engine().input().QueuePointer(*point, true);
    app.engine().input().QueuePointer(*point, false);
    RunFrames(1);
}

nlohmann::json SimSession::Drop(const Words& words) {
    NeedArguments(words, 1, "drop WORLD_X");
    TapBoard(ParseNumber(words[1], "drop"), "drop");
    return Ok();
}

nlohmann::json SimSession::Drops(const Words& words) {
    // drops COUNT SECONDS [until COMMAND :: PATH OP VALUE]
    constexpr const char* kUsage = "drops COUNT SECONDS [until COMMAND :: PATH OP VALUE]";
    const bool hasCondition = words.size() > 3;
    if (words.size() < 3 || (hasCondition && words[3] != "until")) {
        throw CommandError(std::string("usage: ") + kUsage);
    }
    const double count = ParseNumber(words[1], "drops");
    const double seconds = ParseNumber(words[2], "drops");
    if (count < 1 || count > 100'000 || count != std::floor(count) || seconds < 1.0 / 60 || seconds > 3600) {
        throw CommandError("drops: expected a whole COUNT from 1 to 100000 and SECONDS from 1/60 to 3600");
    }
    const Words condition = hasCondition ? Words(words.begin() + 4, words.end()) : Words();
    // The taps walk across the board by the golden ratio's steps, so they cover it evenly without drawing on the
    // game's random numbers.
    constexpr double kGoldenStep = 0.6180339887498949;
    // TapBoard already plays one frame, so the wait is one less: 1 s is 60 frames, the tap's own
    // and 59 more. At 1/60 s there is nothing left to wait.
    const int framesBetween = std::max(0, static_cast<int>(std::lround(seconds * 60.0)) - 1);
    for (int i = 1; i <= static_cast<int>(count); ++i) {
        // The walk is a member, so a later 'drops' goes on where this one stopped. From 0 it steps
        // to 0.618, 0.236 and 0.854, which are taps at about 0.57, -1.27 and 1.70.
        dropWalk_ = std::fmod(dropWalk_ + kGoldenStep, 1.0);
        TapBoard(-kDropSpan + 2 * kDropSpan * dropWalk_, "drops");
        RunFrames(framesBetween);
        if (!hasCondition) {
            continue;
        }
        // Judged after each tap and its wait. No value means the condition holds, which ends the
        // run early with the taps made so far. An error ends it too and becomes the answer, while
        // a mere "problem" goes on to the next tap.
        const std::optional<nlohmann::json> failed = Check(condition, kUsage);
        if (!failed) {
            return {{"dropped", i}};
        }
        if (failed->contains("error")) {
            return *failed;
        }
    }
    if (hasCondition) {
        throw CommandError("drops: " + Rest(Words(words.begin() + 3, words.end())) + " did not hold after " +
                           std::to_string(static_cast<int>(count)) + " taps");
    }
    return {{"dropped", static_cast<int>(count)}};
}

nlohmann::json SimSession::Tap(const Words& words) {
    NeedArguments(words, 2, "tap X Y");
    const engine::Vec2 point{static_cast<float>(ParseNumber(words[1], "tap")),
                             static_cast<float>(ParseNumber(words[2], "tap"))};
    GameApp& app = RunningApp();
    NeedOnScreen(point, app.engine().screenSize(), "tap");
    app.engine().input().QueuePointer(point, true);
    app.engine().input().QueuePointer(point, false);
    RunFrames(1);
    return Ok();
}

// The name may hold spaces, so all the words after the command are joined. This handler runs no
// frame, unlike 'tap' and 'key'; what the press sets going over time needs a 'run' or 'frames'
// after it.
nlohmann::json SimSession::Press(const Words& words) {
    if (words.size() < 2) {
        throw CommandError("usage: press NAME");
    }
    const std::string name = Rest(words);
    if (const auto pressed = RunningApp().Press(name); !pressed) {
        throw CommandError("press " + name + ": " + pressed.fault().line);
    }
    return {{"pressed", name}};
}

nlohmann::json SimSession::Key(const Words& words) {
    NeedArguments(words, 1, "key space");
    if (words[1] != "space") {
        throw CommandError("key: only 'space' is known");
    }
    RunningApp().engine().input().QueueKey(engine::Key::Space);
    RunFrames(1);
    return Ok();
}

nlohmann::json SimSession::Notice(const Words& words) {
    const bool isFocus = words[0] == "focus";
    NeedArguments(words, 1, isFocus ? "focus 0|1" : "pause 0|1");
    const bool value = ParseFlag(words[1], isFocus ? "focus 0|1" : "pause 0|1");
    engine::Engine& engine = RunningApp().engine();
    isFocus ? engine.NotifyFocus(value) : engine.NotifyPause(value);
    RunFrames(1);
    return Ok();
}

nlohmann::json SimSession::Ad(const Words& words) {
    NeedArguments(words, 1, "ad loaded|failed|displayed|display-failed|clicked|reward|hidden");
    if (const auto forced = RunningApp().ForceAdNotice(words[1]); !forced) {
        throw CommandError("ad: " + forced.fault().line);
    }
    return Ok();
}

nlohmann::json SimSession::Quit(const Words& words) {
    NeedArguments(words, 0, "quit");
    RunningApp();
    app_.reset(); // everything goes at once; what the game saved is what the next start finds
    return Ok();
}

nlohmann::json SimSession::State(const Words& words) {
    NeedArguments(words, 0, "state");
    return RunningApp().StateJson();
}

nlohmann::json SimSession::GameDataAnswer(const Words& words) {
    NeedArguments(words, 0, "gamedata");
    return RunningApp().GameDataJson();
}

nlohmann::json SimSession::Events(const Words& words) {
    NeedArguments(words, 0, "events");
    return {{"events", RunningApp().TakeEvents()}};
}

nlohmann::json SimSession::Urls(const Words& words) {
    NeedArguments(words, 0, "urls");
    return {{"urls", RunningApp().TakeOpenedUrls()}};
}

nlohmann::json SimSession::Find(const Words& words) {
    if (words.size() < 2) {
        throw CommandError("usage: find NAME");
    }
    return {{"objects", RunningApp().FindObjects(Rest(words))}};
}

nlohmann::json SimSession::ScreenAnswer(const Words& words) {
    NeedArguments(words, 0, "screen");
    engine::Screen* screen = RunningApp().engine().screen();
    return {{"screen", screen ? screen->name() : ""}};
}

nlohmann::json SimSession::Screenshot(const Words& words) {
    NeedArguments(words, 1, "screenshot FILE.png");
    if (!options_.screenshot) {
        throw CommandError("screenshot needs the window build (tumblo); this run is headless");
    }
    GameApp& app = RunningApp();
    if (const auto drawn = options_.screenshot(app.engine(), app.services().ads(), words[1]); !drawn) {
        throw CommandError("screenshot: " + drawn.fault().line);
    }
    return {{"screenshot", words[1]}};
}

// Gives nullopt when the check holds, a "problem" object when it does not, and the command's own
// answer when that is an error. Bad syntax throws instead.
std::optional<nlohmann::json> SimSession::Check(const Words& words, std::string_view usage) {
    // COMMAND… :: PATH OP VALUE   ("last :: …" checks the previous answer)
    auto separator = std::find(words.begin(), words.end(), "::");
    if (separator == words.begin() || separator == words.end()) {
        throw CommandError(std::string("usage: ") + std::string(usage));
    }
    const Words command(words.begin(), separator);
    const bool checksLast = command.size() == 1 && command[0] == "last";
    const std::string check = Rest(words, static_cast<size_t>(separator - words.begin()) + 1);
    nlohmann::json answer;
    try {
        // Goes to Dispatch rather than Execute, so a checked command leaves failed_ and the stored
        // answers alone.
        answer = checksLast ? lastAnswer_ : Dispatch(command);
    } catch (const CommandError& error) {
        answer = {{"error", error.what()}};
    }
    // A failing command fails the check, unless the check is about its error.
    if (answer.contains("error") && !check.starts_with("error")) {
        return answer;
    }
    // The last good answer this command gave on a line of its own. It is null when there is none,
    // which is also the case for 'last', as that is no command in the table.
    const auto previous = lastAnswerOf_.find(command[0]);
    const engine::Result<> holds =
        CheckAnswer(answer, check, previous == lastAnswerOf_.end() ? nlohmann::json() : previous->second);
    if (!holds) {
        return nlohmann::json{{"problem", holds.fault().line}};
    }
    return std::nullopt;
}

// An error from the checked command is returned as it stands, and a check that does not hold is
// thrown; Execute counts both as failures. With nothing after 'expect', no '::' is found and the
// usage is thrown.
nlohmann::json SimSession::Expect(const Words& words) {
    const std::optional<nlohmann::json> failed =
        Check(Words(words.begin() + 1, words.end()), "expect COMMAND :: PATH OP VALUE");
    if (failed && failed->contains("error")) {
        return *failed;
    }
    if (failed) {
        throw CommandError("expect " + Rest(words) + ": " + failed->at("problem").get<std::string>());
    }
    return {{"expect", "ok"}};
}

} // namespace game::sim
