#pragma once

namespace game {

// Screens are loaded and compared by these names.
inline constexpr const char* kInitScreen = "Init";
inline constexpr const char* kBoardScreen = "Tumblo";
inline constexpr const char* kIslandScreen = "Island";

} // namespace game
