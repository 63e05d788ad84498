#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/alignment.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

/// Lines up its active children with rectangles from left to right, `spacing` apart (negative spacing overlaps
/// them), aligned inside its own rectangle.
class HorizontalLayoutGroup final : public Component {
public:
    float spacing = 0;
    /// A child with a label takes the width its text took when last drawn (its rectangle's before any drawing), so
    /// that words of different labels follow each other on one line at even spaces; its text is to be left-aligned.
    bool fitLabels = false;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;

    /// Places the children inside the group's own rectangle (the canvas's layout pass calls it every frame, with the
    /// rectangle it has just laid out).
    void Arrange(const ParentRect& own);

protected:
    /// Tells the object's rectangle, so the layout pass finds the group through it.
    void OnAttached() override;

private:
    /// The children being arranged, kept between passes so that arranging does not allocate.
    std::vector<RectTransform*> items_;
};

} // namespace engine::ui
