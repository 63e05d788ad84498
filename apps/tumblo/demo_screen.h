#pragma once

#include "engine/core/engine.h"

namespace demo {

inline constexpr const char* kDemoScreen = "Demo";

/// The engine's sandbox screen "Demo": balls bouncing down a board of pegs into a goal area that counts them, a
/// button that drops a handful and is disabled while they fall, labels and tweens. A tap on the board drops a ball
/// where it lands.
void RegisterDemoScreen(engine::Engine& engine);

} // namespace demo
