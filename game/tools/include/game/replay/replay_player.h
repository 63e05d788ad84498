#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/replay/replay_file.h"

namespace game {
class GameApp;
}

namespace game::replay {

/// Hands one recorded input to the game as the window handed it on.
void ApplyEvent(GameApp& app, const ReplayEvent& event);

/// The save and ad consent of a data folder, as a recording's header keeps them.
void ReadStartFiles(const std::filesystem::path& dataDir, ReplayHeader& header);

struct ReplayOptions {
    std::filesystem::path contentDir;
    /// The folder the replay plays in; its save and ad consent are replaced by the recording's. Empty: a fresh
    /// folder of its own, removed afterwards.
    std::filesystem::path dataDir;
};

struct ReplayOutcome {
    /// The player state after the last frame.
    nlohmann::json finalState;
    size_t frames = 0;
};

/// Plays a recording headless: the same seed, content, clock, screen and starting data folder as the window's
/// session, each frame of its recorded length with its recorded inputs. A recording of other content (its hash
/// differs) does not play. Videos wait for their close control as in the window.
engine::Result<ReplayOutcome> PlayReplay(const Replay& replay, const ReplayOptions& options);

} // namespace game::replay
