#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game::powerups {

/// Where the offer cycle stands: `button` (hidden, the next power-up waits), `between` (shown: offering, or counting
/// a timed power-up's running time down) and `running` (from a timed effect to the status update right after it).
enum class PowerUpStatus : int32_t { running = 0, between = 1, button = 2 };

/// One power-up as the designers wrote it (content/powerups.json).
struct PowerUp {
    /// The popup's title; it also chooses the effect.
    std::string name;
    /// The picture on the power-up button, and the icon in the popup.
    std::string image;
    std::string iconImage;
    std::string description;
    /// How many copies of it each build of the order receives.
    int32_t probability = 0;
    /// One of the first power-ups of a new player, offered free.
    bool tuto = false;
};

/// The names that choose the eight effects (Avalanche: Cascade … Draw Number: BingoDraw2Numbers).
inline constexpr std::array<std::string_view, 8> kPowerUpNames = {
    "Avalanche", "Slow Down", "Pinballs", "Bomb", "X2", "Remove Blocks", "Bingo Number", "Draw Number",
};

} // namespace game::powerups
