// The island with its ten buildings counting down their periods: the screen's start and one frame of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/app/game_app.h"
#include "started_app.h"

namespace {

using bench::FreshFolder;
using bench::kFrame;

// A started game whose player owns all ten buildings, each a minute into its period.
std::unique_ptr<game::GameApp> GameWithTenBuildings(const std::filesystem::path& folder) {
    auto app = bench::StartedApp(folder);
    if (!app) {
        return nullptr;
    }
    auto& player = app->playerData();
    for (int32_t i = 0; i < Data::PlayerData::kBuildings; ++i) {
        player.OwnBuilding(i);
        player.SetRewardCollectedAt(i, app->engine().clock().Now() - 60 * engine::kTicksPerSecond);
    }
    return app;
}

// The island's first frame, from the order to show it.
bool OpenIsland(game::GameApp& app) {
    app.engine().LoadScreen("Island");
    app.engine().Frame(kFrame);
    app.engine().Frame(kFrame);
    return app.engine().screen()->name() == "Island";
}

void BM_IslandStartToFirstFrame(benchmark::State& state) {
    const auto folder = FreshFolder("tumblo-island-start-bench");
    auto app = GameWithTenBuildings(folder);
    for (auto _ : state) {
        if (!app || !OpenIsland(*app)) {
            state.SkipWithError("the island did not open");
            break;
        }
    }
    app.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IslandStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_IslandFrameWithTenBuildingsCounting(benchmark::State& state) {
    const auto folder = FreshFolder("tumblo-island-frame-bench");
    auto app = GameWithTenBuildings(folder);
    if (!app || !OpenIsland(*app)) {
        state.SkipWithError("the island did not open");
        return;
    }
    for (auto _ : state) {
        app->engine().Frame(kFrame);
    }
    app.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IslandFrameWithTenBuildingsCounting)->Unit(benchmark::kMicrosecond);

} // namespace
