// tumblo-economy: what the board pays, measured by playing it. Plays balls headless on the real board with the
// game's own code and content, on every core (one process per part of the run), and writes the economy report.
//
//     tumblo-economy [run] [--balls N] [--policy P] [--sessions K] [--session-minutes M] [--session-policy P]
//                    [--new-players K] [--workers W] [--seed S] [--content DIR] [--set KEY=VALUE]...
//                    [--hold KEY=VALUE]... [--batch B] [--start-from DATA_DIR] [--out DIR]
//     tumblo-economy sweep KEY=V1,V2,… [run options] [--hold-swept] [--print]
//     tumblo-economy worker [--seed S] [--policy P] [--balls N | --seconds S] [--new-player] [--content DIR] …
//     tumblo-economy merge [--out DIR] [--content DIR] WORKER.json…
//     tumblo-economy summary REPORT.json…

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/platform/worker_processes.h"
#include "game/data/content_folder.h"
#include "game/economy/economy_report.h"
#include "game/economy/economy_run.h"
#include "game/replay/content_hash.h"

namespace {

namespace fs = std::filesystem;
using game::economy::DropPolicy;
using game::economy::TuningValue;

/// A new player's run ends at the first line, or after this many balls or seconds of play.
constexpr int64_t kNewPlayerBalls = 1000;
// Six hours, which NewPlayerCommand passes to the worker as `--seconds 21600` next to `--balls
// 1000`.
constexpr double kNewPlayerSeconds = 6 * 3600;

// `--help` prints this text to standard output. ParseOptions doesn't read it, so an option added
// there has to be added here by hand.
constexpr const char* kUsage =
    "usage: tumblo-economy [run] [--balls N] [--policy uniform[:S]|lanes:X1,X2,...[@S]|aim[:S]|every:S]\n"
    "                      [--sessions K] [--session-minutes M] [--session-policy every:S] [--new-players K]\n"
    "                      [--workers W] [--seed S] [--content DIR] [--set KEY=VALUE]... [--hold KEY=VALUE]...\n"
    "                      [--batch B] [--start-from DATA_DIR] [--out DIR]\n"
    "       tumblo-economy sweep KEY=V1,V2,... [run options] [--hold-swept] [--print]\n"
    "       tumblo-economy worker [--seed S] [--policy P] [--balls N] [--seconds S] [--new-player] [--content DIR]\n"
    "                             [--scratch DIR] [--batch B] [--set KEY=VALUE]... [--hold KEY=VALUE]...\n"
    "       tumblo-economy merge [--out DIR] [--content DIR] WORKER.json...\n"
    "       tumblo-economy summary REPORT.json...\n";

// One set of options for all five commands; a command reads the fields it needs and ignores the
// rest. The defaults here stand for whatever the command line leaves out, also in the worker
// processes, which parse their own command line into a fresh Options.
struct Options {
    std::string command = "run";
    // Arguments that are neither the command nor an option: the `KEY=V1,V2` of a sweep, or the
    // files of merge and summary.
    std::vector<std::string> positional;
    // For `run` this is the total over all ball workers; for `worker` it is that one process's own
    // share.
    int64_t balls = 100'000;
    DropPolicy policy;
    // -1 means not given, and Run then plays one session per worker. An explicit 0 is kept and
    // plays none.
    int sessions = -1;
    double sessionMinutes = 60;
    DropPolicy sessionPolicy{DropPolicy::Kind::Every, {}, 1.0};
    /// New players who play from an empty data folder to their first line, with the session policy.
    int newPlayers = 10;
    // Set on a single worker process by NewPlayerCommand, while newPlayers above is how many such
    // processes `run` starts.
    bool newPlayer = false;
    // 0 means not given, and Run then takes every usable processor. The command line refuses 0, so
    // the two can't be confused.
    int workers = 0;
    uint64_t seed = 1;
    fs::path contentDir = TUMBLO_CONTENT_DIR;
    std::vector<TuningValue> set;
    std::vector<TuningValue> hold;
    int64_t batch = 100;
    fs::path out = "economy";
    // Read by `worker` alone; when empty, Worker picks a folder in the system's temporary
    // directory. Run places its workers' folders under the output folder instead.
    fs::path scratch;
    fs::path startFrom;
    // A limit for `worker`. Run doesn't read it: its sessions get their length from
    // sessionMinutes, 60 minutes becoming `--seconds 3600`.
    double seconds = 3600;
    bool print = false;
    /// A sweep keeps each swept value with --hold instead of --set.
    bool holdSwept = false;
    // What the command line said, for the commands a sweep prints and the workers it starts.
    std::vector<std::string> passOn;
    // Looked at after parsing has succeeded, so a bad option beside `--help` still gives the error
    // line and exit status 2.
    bool help = false;
};

// Accepts a whole number >= 0 that fills the entire text. std::stoll stops at the first character
// it can't use, so `12x` parses as 12 with used = 2, and the length check refuses it. Empty text
// and numbers beyond long long throw, which also ends as false. On false, value keeps what it had.
template <typename T> bool ParseWhole(const std::string& text, T& value) {
    try {
        size_t used = 0;
        const long long parsed = std::stoll(text, &used);
        if (used != text.size() || parsed < 0) {
            return false;
        }
        value = static_cast<T>(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Like ParseWhole for a number above zero, except that value may already be overwritten when this
// returns false; ParseOptions then returns a fault and drops the options. `nan` is refused too,
// because it compares false with 0.
bool ParsePositive(const std::string& text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && value > 0;
    } catch (const std::exception&) {
        return false;
    }
}

/// The options, or the one line saying what is wrong.
engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    // The command is recognised in first place only. With `sweep gold=1,2 --balls 500` the loop
    // starts at index 2; with an option first, the command stays `run` and a later bare word
    // becomes a positional argument.
    if (argc > 1 && argv[1][0] != '-') {
        options.command = argv[1];
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // final else, hence the word "incomplete" in that message.
        const bool hasValue = i + 1 < argc;
        // Takes the option's value, steps i past it and records the pair in passOn, so a sweep
        // hands it to its runs. Call it once per option and only when hasValue holds: a second
        // call would swallow the next argument.
        auto value = [&]() -> std::string {
            options.passOn.push_back(arg);
            options.passOn.push_back(argv[i + 1]);
            return argv[++i];
        };
        // Puts the option's name in front of the reason, as in `--balls: a number of balls >= 1`.
        auto fail = [&](const std::string& why) { return engine::Fault{arg + ": " + why}; };
        if (arg == "--balls" && hasValue) {
            if (!ParseWhole(value(), options.balls) || options.balls < 1) {
                return fail("a number of balls >= 1");
            }
        } else if (arg == "--policy" && hasValue) {
            auto policy = game::economy::ParseDropPolicy(value());
            if (!policy) {
                return fail(policy.fault().line);
            }
            options.policy = *policy;
        } else if (arg == "--session-policy" && hasValue) {
            auto policy = game::economy::ParseDropPolicy(value());
            if (!policy) {
                return fail(policy.fault().line);
            }
            options.sessionPolicy = *policy;
        } else if (arg == "--sessions" && hasValue) {
            if (!ParseWhole(value(), options.sessions)) {
                return fail("a number of sessions >= 0");
            }
        } else if (arg == "--new-players" && hasValue) {
            if (!ParseWhole(value(), options.newPlayers)) {
                return fail("a number of new players >= 0");
            }
        } else if (arg == "--new-player") {
            options.newPlayer = true;
        } else if (arg == "--session-minutes" && hasValue) {
            if (!ParsePositive(value(), options.sessionMinutes)) {
                return fail("minutes > 0");
            }
        } else if (arg == "--seconds" && hasValue) {
            if (!ParsePositive(value(), options.seconds)) {
                return fail("seconds > 0");
            }
        } else if (arg == "--workers" && hasValue) {
            if (!ParseWhole(value(), options.workers) || options.workers < 1) {
                return fail("a number of workers >= 1");
            }
        } else if (arg == "--seed" && hasValue) {
            if (!ParseWhole(value(), options.seed)) {
                return fail("a whole number >= 0");
            }
        } else if (arg == "--batch" && hasValue) {
            if (!ParseWhole(value(), options.batch) || options.batch < 1) {
                return fail("balls per batch >= 1");
            }
        } else if (arg == "--content" && hasValue) {
            options.contentDir = fs::absolute(value());
        } else if ((arg == "--set" || arg == "--hold") && hasValue) {
            auto tuning = game::economy::ParseTuningValue(value());
            if (!tuning) {
                return fail(tuning.fault().line);
            }
            (arg == "--set" ? options.set : options.hold).push_back(*tuning);
        } else if (arg == "--out" && hasValue) {
            // Reads argv directly instead of through value(), which keeps `--out` out of passOn:
            // Sweep gives each variant an output folder of its own.
            options.out = argv[++i];
        } else if (arg == "--start-from" && hasValue) {
            options.startFrom = fs::absolute(value());
        } else if (arg == "--scratch" && hasValue) {
            options.scratch = argv[++i];
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--print") {
            options.print = true;
        } else if (arg == "--hold-swept") {
            // This flag and `--print` steer the sweep itself, so they aren't recorded in passOn
            // for the runs it starts.
            options.holdSwept = true;
        } else if (!arg.empty() && arg[0] != '-') {
            options.positional.push_back(arg);
        } else {
            return engine::Fault{"unknown or incomplete option " + arg + " (tumblo-economy --help lists them)"};
        }
    }
    return options;
}

// Turns the parsed tuning back into command line arguments for a worker, sets first and then
// holds, for example `--set a=2 --hold b=3`. The address of the list being walked decides which
// flag is written.
std::vector<std::string> TuningArguments(const Options& options) {
    std::vector<std::string> arguments;
    for (const auto* list : {&options.set, &options.hold}) {
        for (const TuningValue& value : *list) {
            std::ostringstream text;
            text << value.key << "=" << value.value;
            arguments.push_back(list == &options.set ? "--set" : "--hold");
            arguments.push_back(text.str());
        }
    }
    return arguments;
}

// The tuning as one JSON object, without telling set from hold. A key given more than once keeps
// its last value, and holds come after sets, so a held value wins over a set one.
nlohmann::json TuningJson(const Options& options) {
    nlohmann::json tuning = nlohmann::json::object();
    for (const auto* list : {&options.set, &options.hold}) {
        for (const TuningValue& value : *list) {
            tuning[value.key] = value.value;
        }
    }
    return tuning;
}

// The tuning goes into the hash along with the content folder, so runs on the same folder with
// different tuning can be told apart. JSON objects sort their keys, so the order of different keys
// on the command line doesn't matter.
std::string ContentHashOf(const Options& options) {
    return game::replay::ContentHash(options.contentDir, TuningJson(options).dump());
}

// The fault's line on standard error; exit status 1.
int Failed(const engine::Fault& fault) {
    std::fprintf(stderr, "tumblo-economy: %s\n", fault.line.c_str());
    return 1;
}

// Replaces the file and creates its folder when needed. The error from creating the folder is
// ignored on purpose of the later check: without a folder the stream can't open, and that is
// reported as "cannot write".
engine::Result<> WriteFile(const fs::path& file, const std::string& text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state tested next.
    out.close();
    if (!out) {
        return engine::Fault{"cannot write " + file.string()};
    }
    return {};
}

// Parsing is told not to throw; bad text gives a discarded value instead. A file that can't be
// opened leaves the stream failed, and both cases give the same fault.
engine::Result<nlohmann::json> ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!in || json.is_discarded()) {
        return engine::Fault{file.string() + ": not a JSON file"};
    }
    return json;
}

// Plays one part of a run in this process and answers with one line of JSON on standard output.
// RunAll parses a worker's whole output as JSON, so nothing else may be printed there. A failure
// is printed as JSON as well, with an `error` key, and gives exit status 1.
int Worker(const Options& options) {
    game::economy::WorkerOptions worker;
    worker.seed = options.seed;
    worker.contentDir = options.contentDir;
    // The seed in the default name keeps workers with different seeds in separate folders. The
    // folder is deleted after the run, even one named with `--scratch`, so it must not hold
    // anything worth keeping.
    worker.scratchDir = options.scratch.empty()
                            ? fs::temp_directory_path() / ("tumblo-economy-" + std::to_string(options.seed))
                            : options.scratch;
    worker.policy = options.policy;
    worker.balls = options.balls;
    worker.seconds = options.seconds;
    worker.batchBalls = options.batch;
    worker.set = options.set;
    worker.hold = options.hold;
    worker.startFrom = options.startFrom;
    worker.newPlayer = options.newPlayer;
    const nlohmann::json answer = game::economy::RunWorker(worker);
    std::error_code error;
    fs::remove_all(worker.scratchDir, error);
    std::cout << answer.dump() << "\n";
    return answer.contains("error") ? 1 : 0;
}

// Writes report.json and workers.json to the output folder and prints the main figures.
int Report(const Options& options, std::vector<nlohmann::json> ballRuns, std::vector<nlohmann::json> sessions,
           std::vector<nlohmann::json> newPlayers, nlohmann::json meta) {
    // Copies the three lists for workers.json. This has to come before they are moved into the
    // report input below, or the file would hold empty lists.
    nlohmann::json workers = {{"ballRuns", ballRuns}, {"sessions", sessions}, {"newPlayers", newPlayers}};
    game::economy::ReportInput input{std::move(ballRuns), std::move(sessions), options.contentDir, std::move(meta),
                                     std::move(newPlayers)};
    const nlohmann::json report = game::economy::BuildReport(input);
    // A report that can't be built ends here, before either file is written.
    if (report.contains("error")) {
        return Failed({report["error"].get<std::string>()});
    }
    if (auto written = WriteFile(options.out / "report.json", report.dump(1) + "\n"); !written) {
        return Failed(written.fault());
    }
    if (auto written = WriteFile(options.out / "workers.json", workers.dump() + "\n"); !written) {
        return Failed(written.fault());
    }
    std::cout << game::economy::SummaryText(report) << "  report: " << (options.out / "report.json").string() << "\n";
    return 0;
}

// Builds the command line that starts this same program as a worker. What is written here must be
// readable by ParseOptions in the new process, the policy text included. amountFlag is `--balls`
// or `--seconds`; the limit not named keeps the worker's own default.
std::vector<std::string> WorkerCommand(const Options& options, uint64_t seed, const DropPolicy& policy,
                                       const std::string& amountFlag, const std::string& amount,
                                       const fs::path& scratch) {
    std::vector<std::string> command = {engine::platform::RunningProgram().string(),
                                        "worker",
                                        "--seed",
                                        std::to_string(seed),
                                        "--policy",
                                        game::economy::DropPolicyText(policy),
                                        amountFlag,
                                        amount,
                                        "--content",
                                        options.contentDir.string(),
                                        "--scratch",
                                        scratch.string(),
                                        "--batch",
                                        std::to_string(options.batch)};
    for (const std::string& argument : TuningArguments(options)) {
        command.push_back(argument);
    }
    if (!options.startFrom.empty()) {
        command.insert(command.end(), {"--start-from", options.startFrom.string()});
    }
    return command;
}

// A new player from an empty data folder, to the first line.
std::vector<std::string> NewPlayerCommand(const Options& options, uint64_t seed, const fs::path& scratch) {
    // Works on a copy without the starting data folder, so that WorkerCommand leaves out
    // `--start-from` and the player begins with nothing even when the other workers start from a
    // save.
    Options fresh = options;
    fresh.startFrom.clear();
    std::vector<std::string> command =
        WorkerCommand(fresh, seed, options.sessionPolicy, "--balls", std::to_string(kNewPlayerBalls), scratch);
    // A stream writes 21600 plainly, where std::to_string would write 21600.000000.
    std::ostringstream seconds;
    seconds << kNewPlayerSeconds;
    command.insert(command.end(), {"--seconds", seconds.str(), "--new-player"});
    return command;
}

// Runs the commands on every worker slot; the answers in command order, or which worker failed and why.
engine::Result<std::vector<nlohmann::json>> RunAll(const std::vector<std::vector<std::string>>& commands, int parallel,
                                                   double& wallSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto outcomes = engine::platform::RunWorkers(commands, parallel);
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<nlohmann::json> answers;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        // Unreadable output becomes a discarded value rather than an exception, and is then
        // reported like any other failed worker.
        nlohmann::json answer = nlohmann::json::parse(outcomes[i].output, nullptr, false);
        if (outcomes[i].status != 0 || answer.is_discarded() || answer.contains("error")) {
            // The worker's own error text is preferred; the exit status is the fallback for one
            // that ended without a readable answer. The first failure in command order drops all
            // the answers, so a report is never built from part of a batch.
            const std::string why = !answer.is_discarded() && answer.contains("error")
                                        ? answer["error"].get<std::string>()
                                        : "exit status " + std::to_string(outcomes[i].status);
            return engine::Fault{"worker " + std::to_string(i) + " failed: " + why};
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

// Starts three batches of worker processes, for balls, sessions and new players, and hands their
// answers to Report. The content folder is checked first, so a wrong path gives one clear line
// instead of a failure from a worker.
int Run(const Options& options) {
    if (auto folder = Data::CheckContentFolder(options.contentDir); !folder) {
        return Failed(folder.fault());
    }
    const int cores = engine::platform::UsableProcessors();
    const int workers = options.workers > 0 ? options.workers : cores;
    const int sessions = options.sessions >= 0 ? options.sessions : workers;
    const fs::path scratch = fs::absolute(options.out) / "scratch";

    // The balls split evenly over the workers, each with a seed of its own.
    std::vector<std::vector<std::string>> ballCommands;
    // With fewer balls than workers, fewer processes start, since a worker refuses `--balls 0`.
    const int64_t parts = std::min<int64_t>(workers, options.balls);
    for (int64_t i = 0; i < parts; ++i) {
        // The remainder goes to the first workers, one ball each: 10 balls over 4 workers give 3,
        // 3, 2 and 2.
        const int64_t balls = options.balls / parts + (i < options.balls % parts ? 1 : 0);
        ballCommands.push_back(WorkerCommand(options, options.seed + static_cast<uint64_t>(i), options.policy,
                                             "--balls", std::to_string(balls),
                                             scratch / ("balls-" + std::to_string(i))));
    }
    std::vector<std::vector<std::string>> sessionCommands;
    for (int i = 0; i < sessions; ++i) {
        std::ostringstream seconds;
        seconds << options.sessionMinutes * 60;
        // Sessions count their seeds from 10,000 above the base and new players from 20,000 above
        // it. With seed 1 the ball workers use 1, 2, 3…, the sessions 10001… and the new players
        // 20001…, so the kinds don't share a seed while each has at most 10,000 workers.
        sessionCommands.push_back(WorkerCommand(options, options.seed + 10'000 + static_cast<uint64_t>(i),
                                                options.sessionPolicy, "--seconds", seconds.str(),
                                                scratch / ("session-" + std::to_string(i))));
    }
    std::vector<std::vector<std::string>> newPlayerCommands;
    for (int i = 0; i < options.newPlayers; ++i) {
        newPlayerCommands.push_back(NewPlayerCommand(options, options.seed + 20'000 + static_cast<uint64_t>(i),
                                                     scratch / ("new-player-" + std::to_string(i))));
    }
    double ballsWall = 0;
    double sessionsWall = 0;
    double newPlayersWall = 0;
    // The batches run one after another, each with all the worker slots. That way ballsWall covers
    // the ball runs alone, which the speed-up figure below depends on.
    auto ballRuns = RunAll(ballCommands, workers, ballsWall);
    if (!ballRuns) {
        return Failed(ballRuns.fault());
    }
    auto sessionRuns = RunAll(sessionCommands, workers, sessionsWall);
    if (!sessionRuns) {
        return Failed(sessionRuns.fault());
    }
    auto newPlayerRuns = RunAll(newPlayerCommands, workers, newPlayersWall);
    if (!newPlayerRuns) {
        return Failed(newPlayerRuns.fault());
    }
    std::error_code error;
    // Reached only when all three batches succeed; a failed run returns earlier and leaves this
    // folder in place.
    fs::remove_all(scratch, error);

    // The sum of the time the ball workers report for themselves. If 8 workers each take 50
    // seconds and drop 100,000 balls together, that is 400 worker seconds and 250 balls per second
    // per core; with 62.5 seconds on the clock the speed-up is 6.4. Sessions and new players don't
    // count here.
    double workerSeconds = 0;
    double drops = 0;
    for (const nlohmann::json& run : *ballRuns) {
        workerSeconds += run.value("wallSeconds", 0.0);
        drops += run.value("drops", 0.0);
    }
    nlohmann::json meta = {
        {"contentHash", ContentHashOf(options)},
        {"contentDir", options.contentDir.string()},
        {"policy", game::economy::DropPolicyText(options.policy)},
        {"seed", options.seed},
        {"tuning", TuningJson(options)},
        {"batchBalls", options.batch},
        {"throughput",
         {{"workers", workers},
          {"cores", cores},
          {"ballsWallSeconds", ballsWall},
          {"sessionsWallSeconds", sessionsWall},
          {"newPlayersWallSeconds", newPlayersWall},
          {"workerSeconds", workerSeconds},
          {"ballsPerSecondPerCore", workerSeconds > 0 ? drops / workerSeconds : 0.0},
          {"speedUp", ballsWall > 0 ? workerSeconds / ballsWall : 0.0}}},
    };
    return Report(options, std::move(*ballRuns), std::move(*sessionRuns), std::move(*newPlayerRuns), std::move(meta));
}

// Worker answers from files (one JSON object each, or the workers.json of a run); the sessions are the answers of
// the real-stock policy, the new players those that say so.
int Merge(const Options& options) {
    std::vector<nlohmann::json> ballRuns;
    std::vector<nlohmann::json> sessions;
    std::vector<nlohmann::json> newPlayers;
    for (const std::string& file : options.positional) {
        auto json = ReadJson(file);
        if (!json) {
            return Failed(json.fault());
        }
        std::vector<nlohmann::json> answers;
        // The `ballRuns` key marks the workers.json that Report writes. Its three lists are thrown
        // together and sorted again below, by the same test as single answers.
        if (json->contains("ballRuns")) {
            for (const char* list : {"ballRuns", "sessions", "newPlayers"}) {
                if (json->contains(list)) {
                    answers.insert(answers.end(), (*json)[list].begin(), (*json)[list].end());
                }
            }
        } else {
            answers.push_back(*json);
        }
        for (nlohmann::json& answer : answers) {
            // New players are tested first because they play the session policy too, and would
            // otherwise land among the sessions. An answer without a policy counts as a ball run.
            const bool session = answer.value("policy", "").starts_with("every");
            (answer.value("newPlayer", false) ? newPlayers
             : session                        ? sessions
                                              : ballRuns)
                .push_back(std::move(answer));
        }
    }
    // The policy shown is that of the first ball run, or empty when there is none. The hash,
    // folder and tuning below describe the options given to merge itself, and `merged` counts
    // files, not answers.
    const std::string policy = ballRuns.empty() ? "" : ballRuns.front().value("policy", "");
    nlohmann::json meta = {{"contentHash", ContentHashOf(options)},
                           {"contentDir", options.contentDir.string()},
                           {"policy", policy},
                           {"tuning", TuningJson(options)},
                           {"merged", options.positional.size()}};
    return Report(options, std::move(ballRuns), std::move(sessions), std::move(newPlayers), std::move(meta));
}

// Serves both as the tuning argument and as the folder name of a variant. Sweep writes and later
// reads the reports by this name, so both uses have to agree.
std::string VariantName(const std::string& key, const std::string& value) {
    return key + "=" + value;
}

// One report per value of one tuning value, each made by a `run` of its own.
int Sweep(const Options& options) {
    // Mistakes in the sweep's own argument give exit status 2, like other command line errors; a
    // variant that fails gives 1.
    if (options.positional.size() != 1 || options.positional[0].find('=') == std::string::npos) {
        std::fprintf(stderr, "tumblo-economy: sweep KEY=V1,V2,... (one tuning value and its variants)\n");
        return 2;
    }
    const std::string& swept = options.positional[0];
    const std::string key = swept.substr(0, swept.find('='));
    std::vector<std::string> values;
    std::stringstream list(swept.substr(swept.find('=') + 1));
    // `gold=1,2,5` gives the values 1, 2 and 5; a trailing comma adds none. Each value is parsed
    // here just to check it, so a typo in the last one is found before the first long run starts.
    for (std::string value; std::getline(list, value, ',');) {
        if (auto tuning = game::economy::ParseTuningValue(key + "=" + value); !tuning) {
            std::fprintf(stderr, "tumblo-economy: sweep: %s\n", tuning.fault().line.c_str());
            return 2;
        }
        values.push_back(value);
    }
    std::vector<std::vector<std::string>> commands;
    for (const std::string& value : values) {
        std::vector<std::string> command = {engine::platform::RunningProgram().string(), "run"};
        // The options typed for the sweep come first, then the swept value and the output folder,
        // such as `economy/gold=2`. A value listed twice would use one folder, and the later run
        // would replace the earlier report.
        command.insert(command.end(), options.passOn.begin(), options.passOn.end());
        command.insert(command.end(), {options.holdSwept ? "--hold" : "--set", VariantName(key, value), "--out",
                                       (options.out / VariantName(key, value)).string()});
        commands.push_back(std::move(command));
    }
    if (options.print) {
        for (const auto& command : commands) {
            for (size_t i = 0; i < command.size(); ++i) {
                std::cout << (i > 0 ? " " : "") << command[i];
            }
            std::cout << "\n";
        }
        return 0;
    }
    // The variants one after another, each on every core.
    std::vector<nlohmann::json> reports;
    for (const auto& command : commands) {
        // One process at a time, because a `run` already spreads itself over the cores; two at
        // once would compete and distort the throughput figures.
        const auto outcome = engine::platform::RunWorkers({command}, 1);
        std::cout << outcome.front().output << std::flush;
        // Stops at the first failed variant without writing sweep.json. Reports of the variants
        // before it remain in their folders.
        if (outcome.front().status != 0) {
            return 1;
        }
    }
    // Reads the reports back in the order the values were given, which is the order the summary
    // receives them in.
    for (const std::string& value : values) {
        auto report = ReadJson(options.out / VariantName(key, value) / "report.json");
        if (!report) {
            return Failed(report.fault());
        }
        reports.push_back(std::move(*report));
    }
    const nlohmann::json summary = game::economy::SweepSummary(reports);
    if (auto written = WriteFile(options.out / "sweep.json", summary.dump(1) + "\n"); !written) {
        return Failed(written.fault());
    }
    std::cout << game::economy::SweepText(summary);
    return 0;
}

// Prints the same kind of table as a sweep for reports that already exist, in the order named, and
// writes no file.
int Summary(const Options& options) {
    std::vector<nlohmann::json> reports;
    for (const std::string& file : options.positional) {
        auto report = ReadJson(file);
        if (!report) {
            return Failed(report.fault());
        }
        reports.push_back(std::move(*report));
    }
    std::cout << game::economy::SweepText(game::economy::SweepSummary(reports));
    return 0;
}

} // namespace

// Exit status 2 means the command line was wrong, 1 that the work failed, and 0 success or help.
// Scripts and the parent process rely on a nonzero status: RunAll and Sweep both take it as
// failure.
int main(int argc, char** argv) {
    const engine::Result<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "tumblo-economy: %s\n", options.fault().line.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->command == "run") {
        return Run(*options);
    }
    if (options->command == "worker") {
        return Worker(*options);
    }
    if (options->command == "merge") {
        return Merge(*options);
    }
    if (options->command == "sweep") {
        return Sweep(*options);
    }
    if (options->command == "summary") {
        return Summary(*options);
    }
    std::fprintf(stderr, "tumblo-economy: unknown command %s (tumblo-economy --help lists them)\n",
                 options->command.c_str());
    return 2;
}
