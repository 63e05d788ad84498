// One headless frame of the whole board screen while 25 balls are in play: an avalanche of 15 around the drop marker
// and 10 thrown ones, kept topped up as balls leave; then the same with the power-ups themselves running (the
// avalanche and the pinballs). The frame carries everything the game does then: physics with the cones' and
// buckets' triggers, the pay-outs with their saves and popups, the tweens, the inventory checks, the power-up cycle.
// Reports the median and the 99th percentile of one frame. The avalanche frame is measured three times more: without
// any sound, with the sound recorded (as every headless run has it), and through the sound device (SDL2_mixer on its
// dummy driver, in the window build), so the difference is what the sound costs a frame. Last, the avalanche frame with
// its data folder in memory (/dev/shm) and on the disk (TUMBLO_BENCH_DISK_DIR, else the working folder): every pay-out
// saves, so these show what waiting on the disk costs a frame; `bench/busy_disk.sh` runs them while the disk is busy.
// Each frame's processor time is counted beside its wall time: the difference is time spent waiting. `…while_drawing`
// writes the frame's save on a thread as the window does: the frame is timed alone, and then the wait for the save
// that the window makes before it shows the frame, here with no drawing between them (the longest it can be).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_output.h"
#include "engine/core/engine.h"
#include "game/app/game_app.h"
#include "game/board/ball.h"
#include "game/board/board_context.h"
#include "game/board/game.h"
#include "game/hud/main.h"
#include "game/powerups/power_ups.h"
#include "started_app.h"
#ifdef TUMBLO_BENCH_MIXER
#include "engine/mixer/mixer_output.h"
#endif

namespace {

constexpr int kAvalancheBalls = 15;
constexpr int kThrownBalls = 10;
constexpr float kAvalancheRadius = 2.2f;

enum class Sound { None, Recorded, Device };

std::unique_ptr<game::GameApp> StartedBoard(const std::filesystem::path& folder, Sound sound, bool saveWhileDrawing) {
    game::AppOptions options;
    options.dataDir = folder;
    options.saveWhileDrawing = saveWhileDrawing;
    options.seed = 5;
    options.withSound = sound != Sound::None;
#ifdef TUMBLO_BENCH_MIXER
    if (sound == Sound::Device) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        options.openAudio = [] { return engine::mixer::OpenMixerOutput(); };
    }
#endif
    auto created = game::GameApp::Create(options, std::make_unique<engine::FakeClock>());
    if (!created) {
        return nullptr;
    }
    std::unique_ptr<game::GameApp> app = *std::move(created);
    app->Start();
    app->engine().RunFrames(3);
    return app;
}

int BallsInPlay(const engine::Screen& screen) {
    return static_cast<int>(screen.FindAll(game::board::kLiveBallName).size() +
                            screen.FindAll(game::board::kDeadBallName).size());
}

// Taps the board at a random x, as a player does.
void Throw(game::GameApp& app, game::board::Game& launcher) {
    engine::Engine& engine = app.engine();
    engine::Screen& screen = *engine.screen();
    if (auto tap = app.BoardTapPoint(engine.random().Range(-2.3f, 2.3f))) {
        engine.input().QueueMove(*tap);
        engine.input().BeginFrame();
    }
    const int before = BallsInPlay(screen);
    launcher.ThrowBall();
    if (BallsInPlay(screen) == before) {
        // A start-up popup held the screen: play on regardless.
        screen.Find("Main")->GetComponent<game::Main>()->gameInnactive = false;
        launcher.ThrowBall();
    }
}

// Keeps 15 avalanche balls and 10 thrown balls falling, like the avalanche power-up over a player's taps.
void TopUp(game::GameApp& app, game::board::Game& launcher, int& avalanche, int& thrown) {
    engine::Engine& engine = app.engine();
    engine::Screen& screen = *engine.screen();
    while (BallsInPlay(screen) < kAvalancheBalls + kThrownBalls) {
        if (avalanche <= thrown * kAvalancheBalls / kThrownBalls) {
            const engine::Vec3 spawn = launcher.spawnPosition->position();
            const float angle = engine.random().Range(0.0f, 2.0f * engine::kPi);
            const float distance = kAvalancheRadius * engine.random().Value();
            screen.Spawn(game::board::kBallTemplate, nullptr,
                         {spawn.x + distance * std::cos(angle), spawn.y + distance * std::sin(angle), 0});
            ++avalanche;
        } else {
            Throw(app, launcher);
            ++thrown;
        }
    }
}

// The power-ups themselves running: a real avalanche dropped again once most of its balls have gone, and every
// thrown ball a red pinball, bouncier and without friction.
void RunPowerUps(game::GameApp& app, game::board::Game& launcher, game::powerups::PowerUps& powerUps) {
    const engine::Screen& screen = *app.engine().screen();
    if (BallsInPlay(screen) < kThrownBalls) {
        powerUps.Cascade();
    }
    while (BallsInPlay(screen) < kAvalancheBalls + kThrownBalls) {
        if (powerUps.pinballs == 0) {
            powerUps.PinBall();
        }
        Throw(app, launcher);
    }
}

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The write calls this process has made so far (saves, the analytics file, the log).
double WriteCalls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "syscw:") {
            return value;
        }
    }
    return 0;
}

double Percentile(std::vector<double>& values, size_t percent) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

// Times one frame after each top-up and reports the median and the 99th percentile, of the wall time and of the
// processor time. The data folder lies under `root` (the temporary folder when empty).
template <typename Play>
void MeasureFrames(benchmark::State& state, Play play, Sound sound = Sound::Recorded,
                   const std::filesystem::path& root = {}, bool saveWhileDrawing = false) {
    const auto folder = root.empty() ? bench::FreshFolder("tumblo-board-bench")
                                     : root / bench::FreshFolder("tumblo-board-bench").filename();
    std::filesystem::remove_all(folder);
    auto app = StartedBoard(folder, sound, saveWhileDrawing);
    engine::DisplayObject* gameObject = app ? app->engine().screen()->Find("Game") : nullptr;
    auto* launcher = gameObject != nullptr ? gameObject->GetComponent<game::board::Game>() : nullptr;
    auto* powerUps = gameObject != nullptr ? gameObject->GetComponent<game::powerups::PowerUps>() : nullptr;
    if (launcher == nullptr || powerUps == nullptr) {
        state.SkipWithError("the board did not start");
        return;
    }
    app->playerData().ChangeCurrencyValue(Data::GameData::RewardType::Balls, 1'000'000,
                                          Data::GameData::FruitType::None);
    std::vector<double> frames;
    std::vector<double> cpu;
    std::vector<double> waits;
    size_t started = 0;
    double writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play(*app, *launcher, *powerUps);
        const double writesBefore = WriteCalls();
        state.ResumeTiming();
        const double cpuStart = ThreadCpuMicroseconds();
        const auto start = std::chrono::steady_clock::now();
        app->engine().Frame(1.0 / 60.0);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(ThreadCpuMicroseconds() - cpuStart);
        state.PauseTiming();
        if (saveWhileDrawing) {
            const auto waitStart = std::chrono::steady_clock::now();
            app->playerData().WaitForSave();
            waits.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - waitStart).count());
        }
        writes += WriteCalls() - writesBefore;
        state.ResumeTiming();
        if (auto* recording = app->sound() != nullptr ? app->sound()->recording() : nullptr) {
            started += recording->TakePlayed().size();
        }
    }
    if (!frames.empty()) {
        state.counters["median_us"] = Percentile(frames, 50);
        state.counters["p99_us"] = Percentile(frames, 99);
        state.counters["cpu_median_us"] = Percentile(cpu, 50);
        state.counters["cpu_p99_us"] = Percentile(cpu, 99);
        state.counters["writes_per_frame"] = writes / static_cast<double>(frames.size());
        if (!waits.empty()) {
            state.counters["show_wait_p99_us"] = Percentile(waits, 99);
            state.counters["show_wait_max_us"] = Percentile(waits, 100);
        }
        state.counters["balls"] = BallsInPlay(*app->engine().screen());
        if (sound == Sound::Recorded) {
            // Sounds started a second of play, once the voice limits have thinned them.
            state.counters["sounds_per_s"] = static_cast<double>(started) * 60.0 / static_cast<double>(frames.size());
        }
    }
    app.reset();
    std::filesystem::remove_all(folder);
}

void BM_BoardFrameWithBallsInPlay(benchmark::State& state) {
    int avalanche = 0;
    int thrown = 0;
    MeasureFrames(state, [&](game::GameApp& app, game::board::Game& launcher, game::powerups::PowerUps&) {
        TopUp(app, launcher, avalanche, thrown);
    });
}
BENCHMARK(BM_BoardFrameWithBallsInPlay)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_BoardFrameWithAvalancheAndPinballs(benchmark::State& state) {
    MeasureFrames(state, RunPowerUps);
}
BENCHMARK(BM_BoardFrameWithAvalancheAndPinballs)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_AvalancheFrameWithoutSound(benchmark::State& state) {
    MeasureFrames(state, RunPowerUps, Sound::None);
}
BENCHMARK(BM_AvalancheFrameWithoutSound)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_AvalancheFrameWithRecordedSound(benchmark::State& state) {
    MeasureFrames(state, RunPowerUps, Sound::Recorded);
}
BENCHMARK(BM_AvalancheFrameWithRecordedSound)->Unit(benchmark::kMicrosecond)->Iterations(6000);

enum class Folder { Memory, Disk };

// The data folder in memory (/dev/shm) or on the disk (TUMBLO_BENCH_DISK_DIR, else the working folder), the save
// written as the frame ends or on a thread while the frame is drawn.
void BM_AvalancheFrameSaving(benchmark::State& state, Folder folder, bool whileDrawing) {
    const char* disk = std::getenv("TUMBLO_BENCH_DISK_DIR");
    const std::filesystem::path root = folder == Folder::Memory ? std::filesystem::path("/dev/shm")
                                       : disk != nullptr        ? std::filesystem::path(disk)
                                                                : std::filesystem::current_path();
    MeasureFrames(state, RunPowerUps, Sound::Recorded, root, whileDrawing);
}
BENCHMARK_CAPTURE(BM_AvalancheFrameSaving, to_memory, Folder::Memory, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_AvalancheFrameSaving, to_memory_while_drawing, Folder::Memory, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_AvalancheFrameSaving, to_disk, Folder::Disk, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK_CAPTURE(BM_AvalancheFrameSaving, to_disk_while_drawing, Folder::Disk, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);

#ifdef TUMBLO_BENCH_MIXER
void BM_AvalancheFrameWithSoundDevice(benchmark::State& state) {
    MeasureFrames(state, RunPowerUps, Sound::Device);
}
BENCHMARK(BM_AvalancheFrameWithSoundDevice)->Unit(benchmark::kMicrosecond)->Iterations(6000);
#endif

} // namespace
