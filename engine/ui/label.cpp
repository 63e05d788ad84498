/*
 * Takes the smaller of the width and height ratios: text 200 by 50 in a 100 by 40 box gives 0.5.
 */
#include "engine/ui/label.h"

#include <algorithm>

namespace engine::ui {

float ShrinkToFit(Vec2 textSize, Vec2 box) {
    constexpr float kSmallest = 0.1f;
    float share = 1;
    if (textSize.x > box.x && textSize.x > 0) {
        share = std::min(share, box.x / textSize.x);
    }
    if (textSize.y > box.y && textSize.y > 0) {
        share = std::min(share, box.y / textSize.y);
    }
    return std::max(share, kSmallest);
}

} // namespace engine::ui
