#pragma once

#include <vector>

#include "game/parts/screen_part.h"

namespace engine {
class Screen;
}

namespace game {

class GameApp;

/// The parts of the playing screens, in the order they are built: each comes after the parts that give what it
/// needs, which the start checks. A new subsystem adds its part here.
const std::vector<parts::ScreenPart>& BoardScreenParts();
const std::vector<parts::ScreenPart>& IslandScreenParts();

struct PlayingScreen {
    const char* name;
    const std::vector<parts::ScreenPart>* parts;
};
/// The playing screens by name ("Tumblo", "Island"), with their parts.
const std::vector<PlayingScreen>& PlayingScreens();

// The builders of the game's screens, found by name in the app's screen table.
void BuildInitScreen(engine::Screen& screen, GameApp& app);
engine::Result<> BuildPlayingScreen(engine::Screen& screen, GameApp& app, const std::vector<parts::ScreenPart>& parts);

} // namespace game
