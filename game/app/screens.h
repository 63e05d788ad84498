#pragma once

#include <vector>

#include "game/parts/screen_part.h"

namespace engine {
class Screen;
}

namespace game {

class GameApp;

/// The parts of the playing screens, in the order they are built. A new subsystem adds its part here.
const std::vector<parts::ScreenPart>& BoardScreenParts();
const std::vector<parts::ScreenPart>& IslandScreenParts();

// The builders of the game's screens, found by name in the app's screen table.
void BuildInitScreen(engine::Screen& screen, GameApp& app);
void BuildPlayingScreen(engine::Screen& screen, GameApp& app, const std::vector<parts::ScreenPart>& parts);

} // namespace game
