#include "game/replay/replay_player.h"

#include <cstdint>
#include <random>
#include <span>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/regular_file.h"
#include "game/app/game_app.h"
#include "game/replay/content_hash.h"

namespace game::replay {
namespace {

namespace fs = std::filesystem;

// The save and the consent are a few bytes; one far larger, or one that is not a regular file, is not read by the
// game either, which starts as if there were none.
constexpr std::size_t kMaxStartFileBytes = std::size_t{1} << 20;

std::optional<std::string> ReadBytes(const fs::path& file) {
    engine::platform::FileFault fault;
    return engine::platform::ReadRegularFile(file, kMaxStartFileBytes, fault);
}

// The file as the header keeps it: its bytes, or no file at all. Written as the game writes its files, so whatever
// stood at the name (a link, a named pipe) is replaced, never written through.
bool PutFile(const fs::path& file, const std::optional<std::string>& bytes) {
    std::error_code error;
    if (!bytes) {
        fs::remove(file, error);
        return !error;
    }
    const std::span written(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    return engine::platform::ReplaceFile(file, written).ok();
}

/// A fresh folder under the system's temporary folder, removed with this.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device device;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / ("tumblo-replay-" + std::to_string(device()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) {
            fs::remove_all(path_, error);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

void ApplyEvent(GameApp& app, const ReplayEvent& event) {
    engine::Engine& engine = app.engine();
    switch (event.kind) {
    case ReplayEvent::Kind::Pointer:
        engine.input().QueuePointer(event.at, event.flag);
        break;
    case ReplayEvent::Kind::Move:
        engine.input().QueueMove(event.at);
        break;
    case ReplayEvent::Kind::Key:
        engine.input().QueueKey(event.key);
        break;
    case ReplayEvent::Kind::Focus:
        engine.NotifyFocus(event.flag);
        break;
    case ReplayEvent::Kind::Pause:
        engine.NotifyPause(event.flag);
        break;
    case ReplayEvent::Kind::ScreenSize:
        engine.SetScreenSize(event.at);
        break;
    case ReplayEvent::Kind::VideoClose:
        app.services().ads().Close();
        break;
    case ReplayEvent::Kind::VideoClick:
        app.services().ads().Click();
        break;
    }
}

void ReadStartFiles(const fs::path& dataDir, ReplayHeader& header) {
    header.save = ReadBytes(dataDir / kSaveFile);
    header.adConsent = ReadBytes(dataDir / kAdConsentFile);
}

engine::Result<ReplayOutcome> PlayReplay(const Replay& replay, const ReplayOptions& options) {
    const std::string hash = ContentHash(options.contentDir);
    if (hash != replay.header.contentHash) {
        return engine::Fault{"the recording was made with other content or tuning (" + replay.header.contentHash +
                             ", this content is " + hash + "): it cannot be replayed"};
    }
    std::optional<ScratchFolder> scratch;
    fs::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        scratch.emplace();
        dataDir = scratch->path();
    }
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (dataDir.empty() || !PutFile(dataDir / kSaveFile, replay.header.save) ||
        !PutFile(dataDir / kAdConsentFile, replay.header.adConsent)) {
        return engine::Fault{"cannot prepare the data folder " + dataDir.string()};
    }

    AppOptions app;
    app.dataDir = dataDir;
    app.seed = replay.header.seed;
    app.contentDir = options.contentDir;
    app.screenSize = replay.header.screenSize;
    // The services behave as in the window: a video waits for its close control.
    app.window = true;
    auto created = GameApp::Create(app, std::make_unique<engine::FakeClock>(replay.header.clock));
    if (!created) {
        return created.fault();
    }
    GameApp* game = created->get();
    game->Start();
    ReplayOutcome outcome;
    for (const ReplayFrame& frame : replay.frames) {
        for (const ReplayEvent& event : frame.events) {
            ApplyEvent(*game, event);
        }
        game->engine().Frame(frame.seconds);
        ++outcome.frames;
    }
    outcome.finalState = game->StateJson();
    return outcome;
}

} // namespace game::replay
