#include "engine/ui/layout_group.h"

#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// The width an item takes in the line: its text's when it is a drawn label of a group that fits them.
float TakenWidth(const RectTransform& item, Vec2 size, bool fitLabels) {
    if (fitLabels) {
        if (const auto* label = item.object().GetExactComponent<Label>(); label != nullptr && label->drawnWidth > 0) {
            return label->drawnWidth;
        }
    }
    return size.x;
}

} // namespace

void HorizontalLayoutGroup::OnAttached() {
    if (auto* rect = object().GetComponent<RectTransform>()) {
        rect->layoutGroup_ = this;
    }
}

void HorizontalLayoutGroup::Arrange(const ParentRect& own) {
    items_.clear();
    for (const auto& child : object().children()) {
        // By exact type (the class is final): the layout pass arranges every group twice a frame.
        if (auto* rect = child->GetExactComponent<RectTransform>(); rect != nullptr && child->activeSelf()) {
            items_.push_back(rect);
        }
    }
    if (items_.empty()) {
        return;
    }
    float total = spacing * static_cast<float>(items_.size() - 1);
    for (const RectTransform* item : items_) {
        total += TakenWidth(*item, item->SizeIn(own.size), fitLabels);
    }
    const float left = -own.pivot.x * own.size.x + paddingLeft;
    const float innerWidth = own.size.x - paddingLeft - paddingRight;
    const float top = (1 - own.pivot.y) * own.size.y - paddingTop;
    const float bottom = -own.pivot.y * own.size.y + paddingBottom;

    float x = left;
    if (horizontalAlignment == HorizontalAlignment::Center) {
        x += (innerWidth - total) / 2;
    } else if (horizontalAlignment == HorizontalAlignment::Right) {
        x += innerWidth - total;
    }
    for (RectTransform* item : items_) {
        const Vec2 size = item->SizeIn(own.size);
        float y = (top + bottom) / 2 + (item->pivot.y - 0.5f) * size.y;
        if (verticalAlignment == VerticalAlignment::Top) {
            y = top - (1 - item->pivot.y) * size.y;
        } else if (verticalAlignment == VerticalAlignment::Bottom) {
            y = bottom + item->pivot.y * size.y;
        }
        // The rectangle's left edge where the item begins, whatever width it takes.
        item->PlaceAt({x + item->pivot.x * size.x, y}, own);
        x += TakenWidth(*item, size, fitLabels) + spacing;
    }
}

} // namespace engine::ui
