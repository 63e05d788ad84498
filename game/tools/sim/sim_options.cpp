/*
 * Turns the command line into SimArguments in one pass from left to right, and stops at the first
 * argument it cannot use. A repeated option replaces its earlier value, while a second script is a
 * fault. Options that exclude each other are compared after the loop, so their order does not
 * matter.
 */
#include "game/sim/sim_options.h"

#include <cstdio>

namespace game::sim {

std::optional<engine::Vec2> ParseScreenSize(const std::string& text) {
    int width = 0;
    int height = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, hence 2. Comparing
    // it with the length refuses a tail: "600x800px" stops at 7 of 9.
    if (std::sscanf(text.c_str(), "%dx%d%n", &width, &height, &used) != 2 || used != static_cast<int>(text.size()) ||
        width < 1 || height < 1 || width > 16384 || height > 16384) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(width), static_cast<float>(height)};
}

engine::Result<SimArguments> ParseSimArguments(int argc, char** argv) {
    SimArguments arguments;
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that lacks its value matches none of the branches that need one and ends at
        // the "unknown or incomplete" fault.
        const bool hasValue = i + 1 < argc;
        if (argument == "--seed" && hasValue) {
            const std::string value = argv[++i];
            // Digits only, because stoull would accept "-1" and wrap it round. At most 19 of them,
            // because any such number fits 64 bits and stoull cannot throw.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 19) {
                return engine::Fault{"--seed: expected a whole number >= 0, got '" + value + "'"};
            }
            arguments.session.seed = std::stoull(value);
        } else if (argument == "--data-dir" && hasValue) {
            arguments.session.dataDir = argv[++i];
        } else if (argument == "--content" && hasValue) {
            arguments.session.contentDir = argv[++i];
        } else if (argument == "--replay" && hasValue) {
            arguments.replay = argv[++i];
        } else if (argument == "--help") {
            // Reading goes on, so a wrong option after --help is still a fault.
            arguments.help = true;
        } else if (argument == "--verbose") {
            arguments.verbose = true;
        } else if (argument == "--debug") {
            arguments.session.debug = true;
        } else if (argument == "--settings" && hasValue) {
            arguments.session.settingsFile = argv[++i];
        } else if (argument == "--screen" && hasValue) {
            const std::string value = argv[++i];
            auto size = ParseScreenSize(value);
            if (!size) {
                return engine::Fault{"--screen: expected WxH (e.g. 1242x2688), got '" + value + "'"};
            }
            arguments.session.screenSize = *size;
            // Noted apart, because screenSize has a default and cannot tell whether it was given.
            screenGiven = true;
        } else if (argument == "--window" && hasValue) {
            const std::string value = argv[++i];
            arguments.window = ParseScreenSize(value);
            if (!arguments.window) {
                return engine::Fault{"--window: expected WxH (e.g. 600x800), got '" + value + "'"};
            }
        } else if (argument.starts_with("--")) {
            return engine::Fault{"unknown or incomplete option '" + argument + "'"};
        } else if (arguments.script.empty()) {
            arguments.script = argument;
        } else {
            return engine::Fault{"only one script file can be given"};
        }
    }
    if (arguments.window && screenGiven) {
        return engine::Fault{"--window gives the game's screen the window's portrait part: give --screen or --window"};
    }
    if (!arguments.replay.empty() && !arguments.script.empty()) {
        return engine::Fault{"--replay plays a recording instead of a script: give one or the other"};
    }
    return arguments;
}

} // namespace game::sim
