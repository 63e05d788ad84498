// The start of the game up to the first frame of the board, and one frame of the balls cooldown, whose countdown
// saves the whole state: what that costs a phone's storage is counted as write calls and bytes a minute of play.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/app/game_app.h"
#include "started_app.h"

namespace {

using bench::FreshFolder;
using bench::StartedApp;

void BM_StartToFirstBoardFrame(benchmark::State& state) {
    const auto folder = FreshFolder("tumblo-start-bench");
    for (auto _ : state) {
        auto app = StartedApp(folder);
        if (!app || app->engine().screen()->name() != "Tumblo") {
            state.SkipWithError("the board did not start");
            break;
        }
        benchmark::DoNotOptimize(app.get());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstBoardFrame)->Unit(benchmark::kMillisecond);

// What this process has written so far: "syscw" (write calls) and "wchar" (bytes).
std::map<std::string, double> WriteCounts() {
    std::ifstream io("/proc/self/io");
    std::map<std::string, double> counts;
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        counts[name] = value;
    }
    return counts;
}

void BM_CooldownFrame(benchmark::State& state) {
    const auto folder = FreshFolder("tumblo-cooldown-bench");
    auto app = StartedApp(folder);
    if (!app) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto& player = app->playerData();
    auto before = WriteCounts();
    for (auto _ : state) {
        state.PauseTiming();
        if (!player.OutOfBalls()) {
            player.SetOutOfBallsAt(app->engine().clock().Now());
            player.SetOutOfBalls(true);
            player.SetOutOfBallsTimer(3600);
        }
        state.ResumeTiming();
        app->engine().Frame(1.0 / 60.0);
    }
    auto after = WriteCounts();
    const double minutes = static_cast<double>(state.iterations()) / 3600.0;
    state.counters["writes_per_min"] = (after["syscw:"] - before["syscw:"]) / minutes;
    state.counters["bytes_per_min"] = (after["wchar:"] - before["wchar:"]) / minutes;
    app.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CooldownFrame)->Unit(benchmark::kMicrosecond);

} // namespace
