#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"

namespace engine {
class Screen;
}

namespace engine::ui {

class Canvas;
class ParticleEffect;

/// Where an object is drawn: in the world (no canvas) or on a canvas, and the view that maps it to the screen.
struct Layer {
    const Canvas* canvas = nullptr;
    View view;
};

/// Visits every active object in drawing order: the world's objects in tree order, then each canvas (lowest sorting
/// order first, then in screen order) in tree order, parents before their children.
void VisitInDrawOrder(const Screen& screen,
                      const std::function<void(DisplayObject&, const Layer&, const GroupState&)>& visit);

/// One thing to draw.
struct DrawItem {
    std::variant<const Sprite*, const Image*, const Label*, const ParticleEffect*> what;
    Layer layer;
    /// The enclosing opacity groups' alpha.
    float groupAlpha = 1;
};

/// Everything to draw, in order: the world's graphics by sorting order (tree order among equals), then the
/// canvases. Later items cover earlier ones.
std::vector<DrawItem> BuildDrawList(const Screen& screen);

} // namespace engine::ui
