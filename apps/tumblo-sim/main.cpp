// tumblo-sim: scripted headless play. Commands one per line from a file or standard input; one JSON answer each.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/platform/app_log.h"
#include "game/content/content_reader.h"
#include "game/data/content_folder.h"
#include "game/replay/replay_file.h"
#include "game/replay/replay_player.h"
#include "game/sim/sim_options.h"
#include "game/sim/sim_session.h"

#ifdef TUMBLO_SIM_SCREENSHOTS
#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "game/layout/reference_screen.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: tumblo-sim [--seed N] [--data-dir DIR] [--content DIR] [--settings FILE] [--screen WxH | --window WxH]\n"
    "                  [--verbose] [--debug] [SCRIPT | --replay FILE]\n"
    "Plays the game headless: commands one per line from SCRIPT or standard input, one JSON answer each.\n"
    "  --seed N          the seed of the game's random draws\n"
    "  --data-dir DIR    the player's data and the log (default: $XDG_DATA_HOME/tumblo)\n"
    "  --content DIR     a content folder other than the one the game was built from\n"
    "  --settings FILE   another settings file than the content folder's settings.json\n"
    "  --screen WxH      the game's screen in pixels (default: 1242x2688)\n"
    "  --window WxH      screenshots drawn in a window of that size, the game between stripes when it is wider\n"
    "  --verbose         every log line on the console too\n"
    "  --debug           the developer's panel\n"
    "  --replay FILE     plays a session recorded with tumblo --record FILE instead of a script\n";

// Plays a recording made with `tumblo --record` and prints the final player state; with the recording's own final
// state at hand, says whether the two are the same (exit status 1 when not).
int Replay(const game::sim::SimArguments& arguments) {
    const auto replay = game::replay::ReadReplay(arguments.replay);
    if (!replay) {
        std::fprintf(stderr, "tumblo-sim: %s\n", replay.fault().line.c_str());
        return 1;
    }
    game::replay::ReplayOptions options{arguments.session.contentDir, arguments.session.dataDir};
    const auto outcome = game::replay::PlayReplay(*replay, options);
    if (!outcome) {
        std::fprintf(stderr, "tumblo-sim: %s: %s\n", arguments.replay.c_str(), outcome.fault().line.c_str());
        return 1;
    }
    const char* recorded = !replay->finalState                          ? "none"
                           : *replay->finalState == outcome->finalState ? "same"
                                                                        : "different";
    const nlohmann::json answer = {{"replay", arguments.replay},
                                   {"frames", outcome->frames},
                                   {"recorded", recorded},
                                   {"state", outcome->finalState}};
    std::cout << game::sim::AnswerLine(answer) << '\n';
    if (std::string_view(recorded) == "different") {
        std::fprintf(stderr, "tumblo-sim: %s: the final state differs from the recorded one\n",
                     arguments.replay.c_str());
        return 1;
    }
    return 0;
}

#ifdef TUMBLO_SIM_SCREENSHOTS
// As the game's window: a window wider than the portrait layout shows it between stripes.
constexpr float kWidestAspect = game::kReferenceScreen.x / game::kReferenceScreen.y;

// The frame as the window build draws it, in a window of that size whose game's screen is at most `widestAspect`
// wide (0: the whole window, a phone's screen); without a display, SDL's offscreen driver draws it all the same.
game::sim::SimOptions::Screenshot Screenshots(const std::filesystem::path& contentDir, engine::Vec2 size,
                                              float widestAspect) {
    return [art = contentDir / "art", size, widestAspect](engine::Engine& engine, engine::VideoOverlay& video,
                                                          const std::string& path) -> engine::Result<> {
        static std::unique_ptr<engine::render::Window> window;
        if (!window) {
            if (std::getenv("DISPLAY") == nullptr) {
                setenv("SDL_VIDEODRIVER", "dummy", 0);
            }
            window = engine::render::Window::Open({"tumblo-sim", size, widestAspect});
        }
        if (!window) {
            return engine::Fault{"no window can be opened"};
        }
        engine::render::Renderer renderer(engine, *window, art);
        engine::render::VideoOverlayView videoView(video, window->renderer(), renderer.text());
        renderer.DrawOnTop(&videoView);
        if (!renderer.Screenshot(path)) {
            return engine::Fault{"cannot write " + path};
        }
        return {};
    };
}
#endif

} // namespace

int main(int argc, char** argv) {
    const auto options = game::sim::ParseSimArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr, "tumblo-sim: %s (tumblo-sim --help lists the options)\n", options.fault().line.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (auto folder = Data::CheckContentFolder(options->session.contentDir); !folder) {
        std::fprintf(stderr, "tumblo-sim: %s\n", folder.fault().line.c_str());
        return 1;
    }
    if (!options->replay.empty()) {
        // The replay's data folder is its own unless one is named; the log goes to the console then.
        if (options->session.dataDir.empty()) {
            engine::Log::SetSink(engine::Log::ConsoleSink(options->verbose));
            return Replay(*options);
        }
        const engine::platform::AppLog log(engine::platform::DataFolder::Resolve(options->session.dataDir),
                                           "tumblo-sim", options->verbose);
        return Replay(*options);
    }
    const engine::platform::AppLog log(engine::platform::DataFolder::Resolve(options->session.dataDir), "tumblo-sim",
                                       options->verbose);
    // A script file is read whole, within the size limit of every file the game reads; standard input streams.
    std::istringstream file;
    if (!options->script.empty()) {
        game::content::ContentReader reader(options->script);
        file.str(reader.ReadText(options->script));
        if (!reader.ok()) {
            std::fprintf(stderr, "tumblo-sim: %s\n", reader.error().c_str());
            return 2;
        }
    }
    std::istream& in = options->script.empty() ? std::cin : file;
    game::sim::SimOptions sessionOptions = options->session;
#ifdef TUMBLO_SIM_SCREENSHOTS
    if (options->window) {
        sessionOptions.screenSize = engine::render::FitScreen(*options->window, kWidestAspect).size;
        sessionOptions.screenshot = Screenshots(sessionOptions.contentDir, *options->window, kWidestAspect);
    } else {
        sessionOptions.screenshot = Screenshots(sessionOptions.contentDir, sessionOptions.screenSize, 0);
    }
#else
    if (options->window) {
        std::fprintf(stderr, "tumblo-sim: --window draws screenshots: it needs the window build\n");
        return 2;
    }
#endif
    game::sim::SimSession session(sessionOptions);
    for (std::string line; std::getline(in, line);) {
        if (auto answer = session.Execute(line)) {
            std::cout << game::sim::AnswerLine(*answer) << '\n' << std::flush;
        }
    }
    return session.failed() ? 1 : 0;
}
