/*
 * Shrinks the screen rectangle by the device's insets, holding width and height at zero when the
 * insets exceed the screen.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

namespace engine::ui {

PixelRect SafeArea(const Engine& engine) {
    const Vec2 screen = engine.screenSize();
    const ScreenInsets insets = engine.safeAreaInsets();
    return {insets.left, insets.bottom, std::max(0.0f, screen.x - insets.left - insets.right),
            std::max(0.0f, screen.y - insets.top - insets.bottom)};
}

} // namespace engine::ui
