// The game in a portrait window, the mouse as the finger.
//
//     tumblo [--data-dir DIR] [--content DIR] [--size WxH] [--seed N] [--verbose] [--demo]
//            [--screenshot-after FRAMES FILE.png]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "demo_screen.h"
#include "engine/core/log.h"
#include "engine/mixer/mixer_output.h"
#include "engine/platform/app_log.h"
#include "engine/render/window_app.h"
#include "game/app/game_app.h"
#include "game/data/content_folder.h"
#include "game/fitting/screen_manager.h"

namespace {

struct Options {
    std::optional<std::string> dataDir;
    std::filesystem::path contentDir = TUMBLO_CONTENT_DIR;
    engine::Vec2 size{414, 896};
    std::optional<uint64_t> seed;
    bool demo = false;
    bool verbose = false;
    int screenshotAfterFrames = 0;
    std::string screenshotPath;
};

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, engine::Vec2& size) {
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height) || width < 64 || height < 64 || width > 8192 || height > 8192) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

/// The options, or nothing after one line saying what is wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options.size)) {
                std::fprintf(stderr, "tumblo: --size expects WIDTHxHEIGHT in pixels, such as 414x896\n");
                return std::nullopt;
            }
        } else if (arg == "--seed" && hasValue) {
            uint64_t seed = 0;
            if (!ParseNumber(std::string_view(argv[++i]), seed)) {
                std::fprintf(stderr, "tumblo: --seed expects a whole number >= 0\n");
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--screenshot-after" && i + 2 < argc) {
            if (!ParseNumber(std::string_view(argv[++i]), options.screenshotAfterFrames) ||
                options.screenshotAfterFrames < 1) {
                std::fprintf(stderr, "tumblo: --screenshot-after expects a number of frames >= 1 and a file\n");
                return std::nullopt;
            }
            options.screenshotPath = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "tumblo: unknown option %s\nusage: tumblo [--data-dir DIR] [--content DIR] [--size WxH] [--seed N] "
                "[--verbose] [--demo] [--screenshot-after FRAMES FILE.png]\n",
                argv[i]);
            return std::nullopt;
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

int RunGame(const Options& options) {
    const auto dataFolder = engine::platform::DataFolder::Resolve(options.dataDir);
    const engine::platform::AppLog log(dataFolder, "tumblo", options.verbose);
    game::AppOptions appOptions;
    if (options.dataDir) {
        appOptions.dataDir = *options.dataDir;
    }
    appOptions.contentDir = options.contentDir;
    appOptions.seed = options.seed;
    appOptions.screenSize = options.size;
    appOptions.window = true;
    appOptions.openAudio = engine::mixer::OpenMixerOutput;
    std::string error;
    auto app = game::GameApp::Create(appOptions, std::make_unique<engine::SystemClock>(), error);
    if (!app) {
        std::fprintf(stderr, "tumblo: %s\n", error.c_str());
        return 1;
    }
    engine::Log::Info("Tumblo Bingo: the player's data and the log (" +
                      std::string(engine::platform::AppLog::kFileName) + ") are in " + dataFolder.path().string());
    engine::render::WindowAppOptions window = WindowOptionsOf(options);
    window.start = [&app] { app->Start(); };
    window.videoOverlay = &app->services().ads();
    return engine::render::RunWindowApp(app->engine(), window);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    if (auto problem = Data::ContentFolderProblem(options->contentDir)) {
        std::fprintf(stderr, "tumblo: %s\n", problem->c_str());
        return 1;
    }
    return options->demo ? RunDemo(*options) : RunGame(*options);
}
