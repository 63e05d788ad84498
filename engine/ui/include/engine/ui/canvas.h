#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

/// The root of an interface, laid out in reference units and scaled to the screen.
///
/// The canvas sits in front of the screen's camera and spans exactly what it sees, so an interface object's world
/// position is the world point it covers on screen (a reward can fly from a cone to a counter). Without a camera the
/// canvas units are the world units. A canvas is a root object; create the camera first.
class Canvas final : public Behaviour {
public:
    /// The screen the interface was laid out for, in canvas units.
    Vec2 referenceResolution{1242, 2688};
    /// 0 keeps the reference width, 1 the reference height; between them a logarithmic blend.
    float matchWidthOrHeight = 1;
    /// Canvases are drawn after the world, lowest order first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units (the reference height, and the width the screen's shape gives).
    Vec2 size() const;
    /// The camera view the canvas is drawn with.
    View view() const;

    /// Fits the canvas to the camera, moves anchored objects with their parents' rectangles and arranges layout
    /// groups. Runs every frame after the late updates, and before taps are dispatched and the frame is drawn.
    void Layout();

    void Awake() override;
    void LateUpdate() override { Layout(); }

private:
    struct PendingLayout {
        DisplayObject* object;
        ParentRect parent;
    };
    /// The layout pass's objects still to visit, kept between frames so that the pass does not allocate.
    std::vector<PendingLayout> pending_;
};

/// Lays out every canvas of the screen.
void LayoutCanvases(const Screen& screen);

} // namespace engine::ui
