#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/parts/content_shelf.h"
#include "game/powerups/power_up.h"

namespace game::powerups {

/// The power-ups' authored content (content/powerups.json): every power-up the cycle offers, in list order.
struct PowerUpsContent {
    std::vector<PowerUp> powerUps;
};

/// Reads and checks content/powerups.json of a content folder. On a fault: one line naming the file, the field and
/// what was expected. The weights must add up to at least 1, or building the order would never end.
engine::Result<PowerUpsContent> LoadPowerUpsContent(const std::filesystem::path& contentDir);
/// The same from a text.
engine::Result<PowerUpsContent> ParsePowerUpsContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<PowerUpsContent> kPowerUpsContent{&LoadPowerUpsContent};

} // namespace game::powerups
