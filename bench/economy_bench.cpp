// Balls played on one core by the economy tool: the whole board headless with its content, a tap every half
// second at a random x, until the balls have all landed. Reports balls per second of one process.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/economy/economy_run.h"
#include "started_app.h"

namespace {

void BM_EconomyBallsOnOneCore(benchmark::State& state) {
    game::economy::WorkerOptions options;
    options.contentDir = TUMBLO_CONTENT_DIR;
    options.scratchDir = bench::FreshFolder("tumblo-economy-bench");
    options.balls = state.range(0);
    double balls = 0;
    for (auto _ : state) {
        const nlohmann::json answer = game::economy::RunWorker(options);
        if (answer.contains("error")) {
            state.SkipWithError(answer["error"].get<std::string>().c_str());
            break;
        }
        balls += answer["drops"].get<double>();
        ++options.seed;
    }
    std::filesystem::remove_all(options.scratchDir);
    state.counters["balls_per_second"] = benchmark::Counter(balls, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EconomyBallsOnOneCore)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
