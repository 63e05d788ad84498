/*
 * Sweeps the tube back and forth each frame at a speed from the game data, between bounds on its
 * world x that the screen manager supplies.
 */
#include "game/bingo/bingo_tube.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/data/game_data.h"
#include "game/fitting/screen_manager.h"

namespace game::bingo {

void BingoTube::Update() {
    const float step = gameData.BingoTubeSpeed() * engine().time().deltaTime;
    // Along the tube's own horizontal axis, in world units.
    const float radians = object().rotation() * engine::kDegToRad;
    const engine::Vec3 right{std::cos(radians), std::sin(radians), 0};
    object().SetPosition(object().position() + right * (dirRight ? step : -step));

    const float bound = screenManager ? screenManager->maxXBingoTube : 0;
    const float x = object().position().x;
    // The direction is set, not toggled: with a bound of 2, x = 2.05 on two frames running still
    // means left.
    if (x >= bound) {
        dirRight = false;
    }
    if (x <= -bound) {
        dirRight = true;
    }
}

} // namespace game::bingo
