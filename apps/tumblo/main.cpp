// The game in a portrait window, the mouse as the finger; `tumblo --help` lists the options.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "demo_screen.h"
#include "engine/core/log.h"
#include "engine/mixer/mixer_output.h"
#include "engine/platform/app_log.h"
#include "engine/platform/threads.h"
#include "engine/render/window_app.h"
#include "game/app/game_app.h"
#include "game/data/content_folder.h"
#include "game/layout/reference_screen.h"
#include "game/replay/content_hash.h"
#include "game/replay/replay_file.h"
#include "game/replay/replay_player.h"

namespace {

constexpr const char* kUsage =
    "usage: tumblo [--data-dir DIR] [--content DIR] [--size WxH] [--seed N] [--verbose] [--debug] [--demo]\n"
    "              [--screenshot-after FRAMES FILE.png] [--record FILE]\n"
    "  --data-dir DIR        the player's data and the log (default: $XDG_DATA_HOME/tumblo)\n"
    "  --content DIR         a content folder other than the one the game was built from\n"
    "  --size WxH            the window's size in pixels (default: 414x896)\n"
    "  --seed N              the seed of the game's random draws\n"
    "  --verbose             every log line on the console too\n"
    "  --debug               the developer's panel and the screenshot key (space)\n"
    "  --demo                the engine's sandbox screen instead of the game\n"
    "  --screenshot-after FRAMES FILE.png\n"
    "                        saves the frame drawn after FRAMES frames as a PNG file and ends\n"
    "  --record FILE         records the session, for tumblo-sim --replay FILE\n";

struct Options {
    std::optional<std::string> dataDir;
    std::filesystem::path contentDir = TUMBLO_CONTENT_DIR;
    engine::Vec2 size{414, 896};
    std::optional<uint64_t> seed;
    bool demo = false;
    bool verbose = false;
    bool debug = false;
    int screenshotAfterFrames = 0;
    std::string screenshotPath;
    std::string recordPath;
    bool help = false;
};

// Accepts the text only if the number uses all of it: "12" passes, while "12px", an empty text, a
// leading plus and a value too large for T fail. A minus sign fails too when T is unsigned, as it
// is for the seed.
template <typename T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, engine::Vec2& size) {
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    // The test for a missing x comes first, as npos + 1 would wrap to 0 and read the whole text as
    // the height. A second x, as in "64x64x64", fails because "64x64" is not a number. The size is
    // written only after every check, so a refused text leaves it as it was.
    if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height) || width < 64 || height < 64 || width > 8192 || height > 8192) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

/// The options, or the one line saying what is wrong.
engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options.size)) {
                return engine::Fault{"--size expects WIDTHxHEIGHT in pixels, such as 414x896"};
            }
        } else if (arg == "--seed" && hasValue) {
            uint64_t seed = 0;
            if (!ParseNumber(std::string_view(argv[++i]), seed)) {
                return engine::Fault{"--seed expects a whole number >= 0"};
            }
            options.seed = seed;
        } else if (arg == "--screenshot-after" && i + 2 < argc) {
            if (!ParseNumber(std::string_view(argv[++i]), options.screenshotAfterFrames) ||
                options.screenshotAfterFrames < 1) {
                return engine::Fault{"--screenshot-after expects a number of frames >= 1 and a file"};
            }
            options.screenshotPath = argv[++i];
        } else if (arg == "--record" && hasValue) {
            options.recordPath = argv[++i];
        } else {
            return engine::Fault{"unknown or incomplete option " + std::string(arg) + " (tumblo --help lists them)"};
        }
    }
    return options;
}

engine::render::WindowAppOptions WindowOptionsOf(const Options& options) {
    engine::render::WindowAppOptions window;
    window.window.size = options.size;
    // A window wider than the phone the game was laid out for shows that phone's layout between stripes: on a desktop
    // the window's shape is free, and widening the board would shrink the bingo card to make room for it.
    window.window.widestAspect = game::kReferenceScreen.x / game::kReferenceScreen.y;
    window.artFolder = (options.contentDir / "art").string();
    window.screenshotAfterFrames = options.screenshotAfterFrames;
    window.screenshotPath = options.screenshotPath;
    return window;
}

// The engine's sandbox keeps no data: its log lines go to the console only.
int RunDemo(const Options& options) {
    engine::Log::SetSink(engine::Log::ConsoleSink(options.verbose));
    engine::Engine engine;
    if (options.seed) {
        engine.random().Seed(*options.seed);
    }
    demo::RegisterDemoScreen(engine);
    engine::render::WindowAppOptions window = WindowOptionsOf(options);
    window.start = [&engine] { engine.LoadScreen(demo::kDemoScreen); };
    return engine::render::RunWindowApp(engine, window);
}

/// The ad network's video as the window shows it, with the player's close and taps noted for the recording.
class RecordedVideo final : public engine::VideoOverlay {
public:
    RecordedVideo(engine::VideoOverlay& video, game::replay::ReplayWriter& writer) : video_(video), writer_(writer) {}
    const std::optional<engine::AdOverlay>& overlay() const override { return video_.overlay(); }
    void Close() override {
        writer_.Add({game::replay::ReplayEvent::Kind::VideoClose});
        video_.Close();
    }
    void Click() override {
        writer_.Add({game::replay::ReplayEvent::Kind::VideoClick});
        video_.Click();
    }

private:
    engine::VideoOverlay& video_;
    game::replay::ReplayWriter& writer_;
};

game::replay::ReplayEvent EventOf(const engine::render::WindowInput& input) {
    using Kind = game::replay::ReplayEvent::Kind;
    using From = engine::render::WindowInput::Kind;
    Kind kind = Kind::Pointer;
    switch (input.kind) {
    case From::Pointer:
        kind = Kind::Pointer;
        break;
    case From::Move:
        kind = Kind::Move;
        break;
    case From::Key:
        kind = Kind::Key;
        break;
    case From::Focus:
        kind = Kind::Focus;
        break;
    case From::Pause:
        kind = Kind::Pause;
        break;
    case From::ScreenSize:
    case From::Frame:
        kind = Kind::ScreenSize;
        break;
    }
    return {kind, input.at, input.flag, input.key};
}

/// What a run of the game keeps while its window is open. A web page runs its frames after the call that started
/// them has gone back to the browser, the stack with it: there the run is made once and kept for the page's life.
struct GameRun {
    explicit GameRun(const Options& options)
        : options(options), dataFolder(engine::platform::DataFolder::Resolve(options.dataDir)),
          log(dataFolder, "tumblo", options.verbose) {}

    const Options options;
    const engine::platform::DataFolder dataFolder;
    const engine::platform::AppLog log;
    game::replay::ReplayHeader header;
    game::replay::ReplayWriter writer;
    std::unique_ptr<game::GameApp> app;
    std::optional<RecordedVideo> recordedVideo;
    bool started = false;
    bool opened = false;
};

int RunGame(GameRun& run) {
    const Options& options = run.options;
    const auto& dataFolder = run.dataFolder;
    game::AppOptions appOptions;
    if (options.dataDir) {
        appOptions.dataDir = *options.dataDir;
    }
    appOptions.contentDir = options.contentDir;
    appOptions.seed = options.seed;
    appOptions.screenSize = options.size;
    appOptions.window = true;
    appOptions.debug = options.debug;
    // With a thread to write on (none in a web page without threads).
    appOptions.saveWhileDrawing = engine::platform::OtherThreads() > 0;

    // A recorded session runs on a clock that moves with the frames from the moment it starts, and on a seed of its
    // own when none was given: the replay then meets the same times and draws.
    const bool recording = !options.recordPath.empty();
    game::replay::ReplayHeader& header = run.header;
    game::replay::ReplayWriter& writer = run.writer;
    std::unique_ptr<engine::Clock> clock = std::make_unique<engine::SystemClock>();
    if (recording) {
        header.seed = options.seed.value_or(std::random_device{}());
        header.contentHash = game::replay::ContentHash(options.contentDir);
        header.clock = engine::SystemClock().Now();
        game::replay::ReadStartFiles(dataFolder.path(), header);
        appOptions.seed = header.seed;
        clock = std::make_unique<engine::FakeClock>(header.clock);
    }
    // The sound goes only as the process ends, after the game's last save: the exit does not wait on the device.
    appOptions.openAudio = [] { return engine::mixer::OpenMixerOutput(engine::mixer::DeviceEnd::WithProcess); };
    auto created = game::GameApp::Create(appOptions, std::move(clock));
    if (!created) {
        std::fprintf(stderr, "tumblo: %s\n", created.fault().line.c_str());
        return 1;
    }
    run.app = *std::move(created);
    auto& app = run.app;
    engine::Log::Info("Tumblo Bingo: the player's data and the log (" +
                      std::string(engine::platform::AppLog::kFileName) + ") are in " + dataFolder.path().string());
    engine::render::WindowAppOptions window = WindowOptionsOf(options);
    window.start = [&app] { app->Start(); };
    // What the player sees is saved: the frame's save, written while it was drawn, is in the file before it shows.
    window.beforeShowing = [&app] { app->playerData().WaitForSave(); };
    window.videoOverlay = &app->services().ads();
    if (recording) {
        window.videoOverlay = &run.recordedVideo.emplace(app->services().ads(), writer);
        // The first thing the window tells is the screen size the game starts with: the recording's header.
        window.record = [&run](const engine::render::WindowInput& input) {
            if (!run.started) {
                run.started = true;
                run.header.screenSize = input.at;
                const engine::Result<> open = run.writer.Open(run.options.recordPath, run.header);
                run.opened = open.ok();
                if (!run.opened) {
                    engine::Log::Error("tumblo: --record: " + open.fault().line);
                }
                return;
            }
            if (!run.opened) {
                return;
            }
            if (input.kind == engine::render::WindowInput::Kind::Frame) {
                run.writer.Frame(input.seconds);
            } else {
                run.writer.Add(EventOf(input));
            }
        };
    }
    const int status = engine::render::RunWindowApp(app->engine(), window);
    if (run.opened) {
        writer.Finish(app->StateJson());
        engine::Log::Info("tumblo: the session is recorded in " + options.recordPath);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const engine::Result<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "tumblo: %s\n", options.fault().line.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (auto display = engine::render::CheckDisplay(); !display) {
        std::fprintf(stderr, "tumblo: %s\n", display.fault().line.c_str());
        return 1;
    }
    if (auto folder = Data::CheckContentFolder(options->contentDir); !folder) {
        std::fprintf(stderr, "tumblo: %s\n", folder.fault().line.c_str());
        return 1;
    }
    if (options->demo) {
        return RunDemo(*options);
    }
#ifdef __EMSCRIPTEN__
    return RunGame(*new GameRun(*options));
#else
    GameRun run(*options);
    return RunGame(run);
#endif
}
