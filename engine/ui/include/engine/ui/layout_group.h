#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/alignment.h"

namespace engine::ui {

/// Lines up its active children with rectangles from left to right, `spacing` apart (negative spacing overlaps
/// them), aligned inside its own rectangle.
class HorizontalLayoutGroup final : public Component {
public:
    float spacing = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;

    /// Places the children (the canvas's layout pass calls it every frame).
    void Arrange();
};

} // namespace engine::ui
