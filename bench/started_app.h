#pragma once

// What the game's benchmarks start from: a data folder of their own and the game started up to the board.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "game/app/game_app.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

/// A folder under the temporary one, named for the benchmark and the process, emptied.
inline std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

/// The game on a fake clock with a fixed seed, its data in `folder`, at the board's first frame; nothing when it
/// cannot start.
inline std::unique_ptr<game::GameApp> StartedApp(const std::filesystem::path& folder) {
    game::AppOptions options;
    options.dataDir = folder;
    options.seed = 1;
    auto created = game::GameApp::Create(options, std::make_unique<engine::FakeClock>());
    if (!created) {
        return nullptr;
    }
    std::unique_ptr<game::GameApp> app = *std::move(created);
    app->Start();
    // "Init" plays one frame, then the board replaces it and plays its first.
    app->engine().Frame(kFrame);
    app->engine().Frame(kFrame);
    return app;
}

} // namespace bench
