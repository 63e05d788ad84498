#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/powerups/power_up.h"

namespace game::powerups {

/// The power-ups' authored content (content/powerups.json): every power-up the cycle offers, in list order.
struct PowerUpsContent {
    std::vector<PowerUp> powerUps;
};

/// Reads and checks a power-ups file. On a fault: one line naming the file, the field and what was expected. The
/// weights must add up to at least 1, or building the order would never end.
std::variant<PowerUpsContent, std::string> LoadPowerUpsContent(const std::filesystem::path& file);
/// The same from a text; `fileName` names the file in the fault line.
std::variant<PowerUpsContent, std::string> ParsePowerUpsContent(std::string_view text, const std::string& fileName);

/// content/powerups.json of the shipped game.
std::filesystem::path DefaultPowerUpsFile();

} // namespace game::powerups
