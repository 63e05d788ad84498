#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace engine {
class Screen;
}

namespace engine::ui {

/// What an orthographic camera sees: the world point at the screen's centre and half the visible height.
struct View {
    Vec2 center;
    float halfHeight = 5;

    /// Screen pixels per world unit on a screen of that size.
    float PixelsPerUnit(Vec2 screenSize) const;
    /// A screen point (pixels from the top-left) in world units.
    Vec2 ScreenToWorld(Vec2 screenPoint, Vec2 screenSize) const;
    /// A world point in screen pixels from the top-left.
    Vec2 WorldToScreen(Vec2 worldPoint, Vec2 screenSize) const;
};

/// The orthographic camera of a screen; its object's position is the centre of the view.
class Camera : public Component {
public:
    /// Half the visible height, in world units.
    float orthographicSize = 5;
    /// Drawn behind everything.
    Color background = Color::Hex(0x1b2a49);
    /// A picture of the screen's backdrop: a window wider than the game's screen shows it beside the screen, blurred
    /// and darkened, in place of plain stripes. Empty: plain stripes.
    std::string backdrop;

    View view() const;
    /// Uses the engine's current screen size.
    Vec3 ScreenToWorldPoint(Vec2 screenPoint) const;
    Vec2 WorldToScreenPoint(Vec3 worldPoint) const;

    /// The first camera on an active object of the screen, or nullptr.
    static Camera* Main(const Screen& screen);
};

} // namespace engine::ui
