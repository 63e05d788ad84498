#include "engine/ui/canvas.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
    const Vec2 screen = engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    // Blending logarithms lets opposite ratios cancel: width doubled, height halved and a match of
    // 0.5 average 1 and -1 to 0, a factor of 1, where a plain average would give 1.25.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const Vec2 screen = engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        return referenceResolution;
    }
    return screen * (1 / scaleFactor());
}

View Canvas::view() const {
    if (const Camera* camera = Camera::Main(screen())) {
        return camera->view();
    }
    // Half the canvas height makes the scale in Layout come out as 1.
    return {{0, 0}, size().y / 2};
}

void Canvas::Awake() {
    screen().System<EventSystem>();
    Layout();
}

void Canvas::Layout() {
    const View shown = view();
    const float unitsPerCanvasUnit = 2 * shown.halfHeight / size().y;
    object().SetLocalPosition({shown.center.x, shown.center.y, 0});
    object().SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, 1});

    // Parents before children: a child follows the rectangle its parent has this frame, handed down with it so that
    // no rectangle asks its ancestors for their sizes again.
    pending_.clear();
    const ParentRect canvasRect{size()};
    for (const auto& child : object().children()) {
        pending_.push_back({child.get(), canvasRect});
    }
    while (!pending_.empty()) {
        const auto [at, parent] = pending_.back();
        pending_.pop_back();
        // By exact type, and the group through the rectangle: this pass runs over every interface object twice a frame,
        // and an object's rectangle is most often its first component.
        auto* rect = at->GetExactComponent<RectTransform>();
        auto* group = rect != nullptr ? rect->layoutGroup() : at->GetExactComponent<HorizontalLayoutGroup>();
        ParentRect own;
        if (rect != nullptr) {
            rect->FollowParent(parent);
            own = {rect->SizeIn(parent.size), rect->pivot};
        }
        if (group != nullptr) {
            group->Arrange(own);
        }
        for (const auto& child : at->children()) {
            pending_.push_back({child.get(), own});
        }
    }
}

void LayoutCanvases(const Screen& screen) {
    for (const auto& root : screen.roots()) {
        if (auto* canvas = root->GetExactComponent<Canvas>()) { // a final class: its exact type is the only one
            canvas->Layout();
        }
    }
}

} // namespace engine::ui
