#pragma once

#include "engine/core/math.h"

namespace game {

/// The screen the board and the interfaces were laid out for, in pixels; the window's widest shape follows from it.
inline constexpr engine::Vec2 kReferenceScreen{1242, 2688};

} // namespace game
