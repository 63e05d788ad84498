#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

namespace game::replay {

/// One input of a recorded session, in the order the engine got it.
struct ReplayEvent {
    enum class Kind {
        Pointer,
        Move,
        Key,
        Focus,
        Pause,
        ScreenSize,
        /// The close control of a video shown over the game, and a tap elsewhere on it.
        VideoClose,
        VideoClick,
    };
    Kind kind = Kind::Pointer;
    engine::Vec2 at{};
    bool flag = false;
    engine::Key key = engine::Key::Other;

    bool operator==(const ReplayEvent&) const = default;
};

/// One frame: the inputs that came before it and its wall time.
struct ReplayFrame {
    double seconds = 0;
    std::vector<ReplayEvent> events;
};

/// What a session starts from: the seed, the content it played, the clock, the screen and the data folder's files.
struct ReplayHeader {
    uint64_t seed = 0;
    std::string contentHash;
    engine::Ticks clock = 0;
    engine::Vec2 screenSize{414, 896};
    /// The bytes of the save and of the ad consent file when the session started (none: the file was not there).
    std::optional<std::string> save;
    std::optional<std::string> adConsent;
};

/// A whole recording: its header, its frames and, once the session ended, its final player state.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::optional<nlohmann::json> finalState;
};

/// The file names of the data folder that a session starts from.
inline constexpr const char* kSaveFile = "player.sav";
inline constexpr const char* kAdConsentFile = "ad-consent.json";

/// Writes a recording as it happens, one line a frame, so that a session cut short still replays up to where it was:
/// a JSON header line, then per frame [seconds, event…], then {"final": state} when the session ends.
class ReplayWriter {
public:
    /// Opens the file and writes the header.
    engine::Result<> Open(const std::filesystem::path& file, const ReplayHeader& header);
    /// An input for the next frame.
    void Add(const ReplayEvent& event) { pending_.push_back(event); }
    /// The frame about to run, with the inputs added since the last one.
    void Frame(double seconds);
    void Finish(const nlohmann::json& finalState);
    bool ok() const { return out_.good(); }

private:
    std::ofstream out_;
    std::vector<ReplayEvent> pending_;
};

/// A recording is at most this large: many hours of play, and far less than a wrong file (/dev/zero, a disk image)
/// would take.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

/// Reads a recording; a file that is not one is a fault. Only a regular file of at most `kMaxReplayBytes` is read.
engine::Result<Replay> ReadReplay(const std::filesystem::path& file);
engine::Result<Replay> ParseReplay(std::string_view text);

/// Bytes as base64 and back (nothing for a text that is not base64).
std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

} // namespace game::replay
