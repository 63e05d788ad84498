// The one main of every benchmark program: the game's log lines would drown the figures, so they go nowhere.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    engine::Log::SetSink({});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
