/*
 * Turns the simulator's command line into a SimArguments, or into nothing with the reason in
 * `problem`. Arguments are read once from left to right, each option taking the next argument as
 * its value where it needs one, and the first bad one ends the parse. Options that exclude each
 * other are compared only after the loop, so their order does not matter.
 */
#include "game/sim/sim_options.h"

#include <cstdio>

namespace game::sim {

std::optional<engine::Vec2> ParseScreenSize(const std::string& text) {
    int width = 0;
    int height = 0;
    int used = 0;
    // The %n stores how many characters were read and is not counted in the result, so 2 means
    // both numbers were found. Comparing it with the length refuses trailing text: "600x800px"
    // reads 7 characters of 9. Each side must be from 1 to 16384.
    if (std::sscanf(text.c_str(), "%dx%d%n", &width, &height, &used) != 2 || used != static_cast<int>(text.size()) ||
        width < 1 || height < 1 || width > 16384 || height > 16384) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<SimArguments> ParseSimArguments(int argc, char** argv, std::string& problem) {
    SimArguments arguments;
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that lacks its value matches no branch of its own and falls through to the
        // "unknown or incomplete" one.
        const bool hasValue = i + 1 < argc;
        if (argument == "--seed" && hasValue) {
            const std::string value = argv[++i];
            // At most 19 digits keeps stoull in range: 19 nines are below the 64-bit limit of
            // 18446744073709551615. Leading zeros count as digits.
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 19) {
                problem = "--seed: expected a whole number >= 0, got '" + value + "'";
                return std::nullopt;
            }
            arguments.session.seed = std::stoull(value);
        } else if (argument == "--data-dir" && hasValue) {
            arguments.session.dataDir = argv[++i];
        } else if (argument == "--content" && hasValue) {
            arguments.session.contentDir = argv[++i];
        } else if (argument == "--replay" && hasValue) {
            arguments.replay = argv[++i];
        } else if (argument == "--help") {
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
                problem = "--screen: expected WxH (e.g. 1242x2688), got '" + value + "'";
                return std::nullopt;
            }
            arguments.session.screenSize = *size;
            screenGiven = true;
        } else if (argument == "--window" && hasValue) {
            const std::string value = argv[++i];
            arguments.window = ParseScreenSize(value);
            if (!arguments.window) {
                problem = "--window: expected WxH (e.g. 600x800), got '" + value + "'";
                return std::nullopt;
            }
        } else if (argument.starts_with("--")) {
            problem = "unknown or incomplete option '" + argument + "'";
            return std::nullopt;
        } else if (arguments.script.empty()) {
            arguments.script = argument;
        } else {
            problem = "only one script file can be given";
            return std::nullopt;
        }
    }
    // The window determines the screen size itself, so a size given as well would conflict with
    // it.
    if (arguments.window && screenGiven) {
        problem = "--window gives the game's screen the window's portrait part: give --screen or --window";
        return std::nullopt;
    }
    if (!arguments.replay.empty() && !arguments.script.empty()) {
        problem = "--replay plays a recording instead of a script: give one or the other";
        return std::nullopt;
    }
    return arguments;
}

} // namespace game::sim
