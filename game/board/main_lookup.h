#pragma once

#include "engine/core/display_object.h"

namespace game {
class Main;
}

namespace game::board {

/// The screen's main controller as a board object finds it: the nearest one among its ancestors, else the screen's
/// own (the controller need not sit above the board).
Main* FindMain(const engine::DisplayObject& object);

} // namespace game::board
