#pragma once

#include <filesystem>

#include "engine/core/result.h"

namespace game::hints {

/// The one-time hints the player has seen, kept in their own small file beside the save ("hints.json" in the data
/// folder): {"powerUp": true}.
struct HintsSeen {
    bool powerUp = false;

    bool operator==(const HintsSeen&) const = default;
};

inline constexpr const char* kHintsFile = "hints.json";

/// The hints of the file; none seen when there is no file yet, and when it cannot be read (with a warning): a damaged
/// file shows a hint once more, and never stops the game.
HintsSeen ReadHintsSeen(const std::filesystem::path& file);
/// Replaces the file whole (a killed write leaves the old one).
engine::Result<> WriteHintsSeen(const std::filesystem::path& file, HintsSeen seen);

} // namespace game::hints
