#include "engine/ui/camera.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace engine::ui {

float View::PixelsPerUnit(Vec2 screenSize) const {
    // A collapsed view or screen maps nothing: one pixel per unit keeps the arithmetic finite.
    if (halfHeight <= 0 || screenSize.y <= 0) {
        return 1;
    }
    return screenSize.y / (2 * halfHeight);
}

Vec2 View::ScreenToWorld(Vec2 screenPoint, Vec2 screenSize) const {
    const float unitsPerPixel = 1 / PixelsPerUnit(screenSize);
    return {center.x + (screenPoint.x - screenSize.x / 2) * unitsPerPixel,
            center.y - (screenPoint.y - screenSize.y / 2) * unitsPerPixel};
}

Vec2 View::WorldToScreen(Vec2 worldPoint, Vec2 screenSize) const {
    const float pixelsPerUnit = PixelsPerUnit(screenSize);
    return {screenSize.x / 2 + (worldPoint.x - center.x) * pixelsPerUnit,
            screenSize.y / 2 - (worldPoint.y - center.y) * pixelsPerUnit};
}

View Camera::view() const {
    return {object().position().xy(), orthographicSize};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPoint) const {
    const Vec2 world = view().ScreenToWorld(screenPoint, engine().screenSize());
    return {world.x, world.y, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return view().WorldToScreen(worldPoint.xy(), engine().screenSize());
}

namespace {

// Depth first, skipping hidden subtrees, and done at the first camera: it is asked for several times a frame.
Camera* FirstCamera(const std::vector<std::shared_ptr<DisplayObject>>& level) {
    for (const auto& object : level) {
        if (!object->activeSelf()) {
            continue;
        }
        if (Camera* camera = object->GetComponent<Camera>()) {
            return camera;
        }
        if (Camera* camera = FirstCamera(object->children())) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace

Camera* Camera::Main(const Screen& screen) {
    return FirstCamera(screen.roots());
}

} // namespace engine::ui
