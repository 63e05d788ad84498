#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"

namespace game::economy {

/// Where and when the player taps the board.
struct DropPolicy {
    enum class Kind {
        /// A tap every `interval` seconds at a uniformly random x across the board, with balls to spare.
        Uniform,
        /// A tap every `interval` seconds at each of `lanes` in turn (board units), with balls to spare.
        Lanes,
        /// A tap every `interval` seconds at a random x, from the player's real stock: once it runs out the player
        /// waits out the cooldown, and watches no video.
        Every,
        /// A tap every `interval` seconds straight above the bingo tube as it stands, with balls to spare: a player
        /// who aims at it, while it sweeps on as the ball falls.
        Aim,
    };
    Kind kind = Kind::Uniform;
    std::vector<float> lanes;
    double interval = 0.5;
};

/// "uniform", "uniform:SECONDS", "lanes:X1,X2,…[@SECONDS]", "every:SECONDS", "aim", "aim:SECONDS".
engine::Result<DropPolicy> ParseDropPolicy(const std::string& text);
std::string DropPolicyText(const DropPolicy& policy);

/// A tuning value given on the command line: KEY=VALUE, as content/gamedata.json would give it.
struct TuningValue {
    std::string key;
    double value = 0;
};
engine::Result<TuningValue> ParseTuningValue(const std::string& text);

struct WorkerOptions {
    uint64_t seed = 1;
    std::filesystem::path contentDir;
    /// A scratch folder for the services' files; the player state stays in memory.
    std::filesystem::path scratchDir;
    DropPolicy policy;
    /// Balls to drop (uniform and lanes).
    int64_t balls = 1000;
    /// Seconds of play (every).
    double seconds = 3600;
    /// Balls per batch of the confidence intervals.
    int64_t batchBalls = 100;
    /// Seconds between two samples of the ball stock (every).
    double stockSampleSeconds = 10;
    /// Bands of drop x for the uniform policy's per-x figures.
    int bands = 10;
    /// Applied over the tuning asset before the game starts.
    std::vector<TuningValue> set;
    /// Applied like `set`, and again once the board has started (for values the board sets itself at start).
    std::vector<TuningValue> hold;
    /// A data folder whose save the run starts from (a player's own); empty: a returning player past the tutorials,
    /// with the new player's stock for `every` and balls to spare for the other policies.
    std::filesystem::path startFrom;
    /// A new player instead, from an empty data folder with the new player's stock: the consent accepted, the board's
    /// tutorial played as its finger shows (the island's steps, which drop no ball, done at once); the run ends at
    /// the first line, or after `balls` drops or `seconds` of play.
    bool newPlayer = false;
};

/// Plays one run on the real board headless (the game's own content and code, a fake clock, fixed frames of
/// 1/60 s) and answers what it saw as JSON, with the balls dropped when the first line paid ("firstLineBalls", null
/// without a line); {"error": …} when the game does not start.
nlohmann::json RunWorker(const WorkerOptions& options);

} // namespace game::economy
