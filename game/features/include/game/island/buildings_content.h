#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/island/building.h"
#include "game/parts/content_shelf.h"

namespace game::island {

/// The island's authored content (content/buildings.json): the ten sites in site order and the icons of prices and
/// reward kinds.
struct BuildingsContent {
    std::string softCurrencySprite;
    std::string hardCurrencySprite;
    std::string ballSprite;
    std::vector<Building> buildings;
};

/// Reads and checks content/buildings.json of a content folder: exactly ten buildings (the player state keeps ten
/// of each site list), rewards of soft currency, hard currency or balls, and periods of at least a second. On a
/// fault: one line naming the file, the field and what was expected.
engine::Result<BuildingsContent> LoadBuildingsContent(const std::filesystem::path& contentDir);
/// The same from a text.
engine::Result<BuildingsContent> ParseBuildingsContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<BuildingsContent> kBuildingsContent{&LoadBuildingsContent};

} // namespace game::island
