// The cost of a save: encoding alone, a whole save (snapshot, encoding, atomic replacement) and a load of a typical
// player, beside the file system's own cost of writing the same bytes to a temporary file and renaming it, with and
// without forcing them to the disk.

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "game/data/player_data.h"
#include "game/data/save_data.h"
#include "tests/game/data/typical_state.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "tumblo-save-bench-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()) != nullptr ? pattern : fs::temp_directory_path().string());
    }();
    return folder;
}

struct TypicalPlayer {
    TypicalPlayer() {
        if (!player.LoadNewPlayer(TUMBLO_CONTENT_DIR)) {
            std::abort();
        }
        player.LoadSnapshot(Data::Testing::TypicalState());
        player.SetDataFolder(BenchFolder());
        player.Save();
    }
    Data::PlayerData player;
};

void Encode(benchmark::State& state) {
    const auto snapshot = Data::Testing::TypicalState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Data::SaveData::Encode(snapshot));
    }
}
BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);

void FullSave(benchmark::State& state) {
    TypicalPlayer typical;
    for (auto _ : state) {
        typical.player.Save();
    }
}
BENCHMARK(FullSave)->Unit(benchmark::kMicrosecond);

void Load(benchmark::State& state) {
    TypicalPlayer typical;
    for (auto _ : state) {
        typical.player.Load();
    }
}
BENCHMARK(Load)->Unit(benchmark::kMicrosecond);

enum class Flush { None, Data, DataAndFolder };

// The same bytes written with the bare system calls: the floor under any atomic save.
void WriteAndRename(benchmark::State& state, Flush flush) {
    const auto bytes = Data::SaveData::Encode(Data::Testing::TypicalState());
    const auto target = BenchFolder() / "bare.sav";
    const auto temporary = BenchFolder() / "bare.sav.tmp";
    for (auto _ : state) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("write failed");
            break;
        }
        if (flush != Flush::None) {
            fdatasync(fd);
        }
        close(fd);
        rename(temporary.c_str(), target.c_str());
        if (flush == Flush::DataAndFolder) {
            const int folder = open(BenchFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            fsync(folder);
            close(folder);
        }
    }
}
BENCHMARK_CAPTURE(WriteAndRename, bare, Flush::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteAndRename, with_fdatasync, Flush::Data)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteAndRename, with_fdatasync_and_folder_fsync, Flush::DataAndFolder)->Unit(benchmark::kMicrosecond);

} // namespace
