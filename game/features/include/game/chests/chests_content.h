#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/chests/chest.h"
#include "game/parts/content_shelf.h"

namespace game::chests {

/// The chests' authored content (content/chests.json): the sequence in order.
struct ChestsContent {
    std::vector<Chest> chests;
};

/// The current chest goes up to the last index the player state keeps (5) and the opening show displays the chest
/// after the current one, so the sequence holds at least this many.
inline constexpr size_t kMinChests = 7;

/// Reads and checks content/chests.json of a content folder. On a fault: one line naming the file, the field and
/// what was expected.
engine::Result<ChestsContent> LoadChestsContent(const std::filesystem::path& contentDir);
/// The same from a text.
engine::Result<ChestsContent> ParseChestsContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<ChestsContent> kChestsContent{&LoadChestsContent};

} // namespace game::chests
