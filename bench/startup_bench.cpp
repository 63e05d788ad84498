// The start of the game up to the first frame of the board, and one frame of the balls cooldown, whose countdown
// rewrites the whole save every frame.

#include <benchmark/benchmark.h>

#include <filesystem>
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

void BM_CooldownFrame(benchmark::State& state) {
    const auto folder = FreshFolder("tumblo-cooldown-bench");
    auto app = StartedApp(folder);
    if (!app) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto& player = app->playerData();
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
    app.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CooldownFrame)->Unit(benchmark::kMicrosecond);

} // namespace
