#pragma once

#include <optional>
#include <string>

#include "engine/core/result.h"
#include "game/sim/sim_session.h"

namespace game::sim {

struct SimArguments {
    SimOptions session;
    /// Empty: standard input.
    std::string script;
    /// Every log line on the console, not only in the log file.
    bool verbose = false;
    /// A recording of a window session to play instead of a script.
    std::string replay;
    /// The window that screenshots are drawn in (the window build), when it is not the game's screen: a window wider
    /// than the game's portrait shows the game between stripes, as the game's own window does.
    std::optional<engine::Vec2> window;
    /// --help: the usage, and nothing played.
    bool help = false;
};

/// Reads `[--seed N] [--data-dir DIR] [--content DIR] [--settings FILE] [--screen WxH | --window WxH] [--verbose]
/// [--debug] [--replay FILE] [--help] [SCRIPT]`; a fault says which is off.
engine::Result<SimArguments> ParseSimArguments(int argc, char** argv);

/// "WxH" with two whole numbers from 1 to 16384.
std::optional<engine::Vec2> ParseScreenSize(const std::string& text);

} // namespace game::sim
