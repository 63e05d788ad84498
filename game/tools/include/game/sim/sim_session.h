#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/video_overlay.h"
#include "game/app/game_app.h"

namespace game::sim {

struct SimOptions {
    std::optional<uint64_t> seed;
    /// Empty: the platform's data folder.
    std::string dataDir;
    /// The authored content the game starts on.
    std::filesystem::path contentDir = TUMBLO_CONTENT_DIR;
    /// Empty: settings.json of the content folder.
    std::string settingsFile;
    engine::Vec2 screenSize{1242, 2688};
    /// The developer's panel and the screenshot key on the playing screens.
    bool debug = false;
    /// Draws the engine's current frame, with the video shown over it if any, to a PNG file (the window build gives
    /// one).
    using Screenshot =
        std::function<engine::Result<>(engine::Engine& engine, engine::VideoOverlay& video, const std::string& path)>;
    Screenshot screenshot = {};
};

/// An answer as its one output line. A script may hold any bytes, and an answer that echoes them (an unknown
/// command, a missing name) must still print: bytes that are not UTF-8 become U+FFFD.
std::string AnswerLine(const nlohmann::json& answer);

/// Scripted headless play: one command in, one JSON answer out. It drives the very same game as the window build.
class SimSession {
public:
    explicit SimSession(SimOptions options);
    ~SimSession();

    /// Runs one script line; returns its answer (nothing for blank and comment lines).
    std::optional<nlohmann::json> Execute(std::string_view line);
    /// A command failed or a check did not hold.
    bool failed() const { return failed_; }

private:
    using Words = std::vector<std::string>;
    using Handler = std::function<nlohmann::json(const Words&)>;

    nlohmann::json Dispatch(const Words& words);
    GameApp& RunningApp(); // throws CommandError when the app is not started
    void RunFrames(int count);

    nlohmann::json Clock(const Words& words);
    nlohmann::json Start(const Words& words);
    nlohmann::json Run(const Words& words);
    nlohmann::json Frames(const Words& words);
    void TapBoard(double worldX, std::string_view command);
    nlohmann::json Drop(const Words& words);
    nlohmann::json Drops(const Words& words);
    /// Runs COMMAND… of `COMMAND… :: PATH OP VALUE` and checks its answer: nothing when the check holds, else
    /// {"problem": what was found} or the command's {"error": …}.
    std::optional<nlohmann::json> Check(const Words& words, std::string_view usage);
    nlohmann::json Tap(const Words& words);
    nlohmann::json Press(const Words& words);
    nlohmann::json Key(const Words& words);
    nlohmann::json Notice(const Words& words);
    nlohmann::json Ad(const Words& words);
    nlohmann::json Quit(const Words& words);
    nlohmann::json State(const Words& words);
    nlohmann::json GameDataAnswer(const Words& words);
    nlohmann::json Events(const Words& words);
    nlohmann::json Urls(const Words& words);
    nlohmann::json Find(const Words& words);
    nlohmann::json ScreenAnswer(const Words& words);
    nlohmann::json Screenshot(const Words& words);
    nlohmann::json Expect(const Words& words);

    SimOptions options_;
    engine::FakeClock clock_;
    std::unique_ptr<GameApp> app_;
    std::map<std::string, Handler, std::less<>> commands_;
    nlohmann::json lastAnswer_;
    double dropWalk_ = 0; // where `drops` stands in its walk across the board, from 0 to 1
    std::map<std::string, nlohmann::json, std::less<>> lastAnswerOf_;
    bool failed_ = false;
};

} // namespace game::sim
