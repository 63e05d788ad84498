/*
 * Checks that a layout holds what a controller binds by name. Check looks each bound object up in
 * the layout's node tree, Provides tells whether the node has the part the binding needs, and
 * Describe words that need for the fault. The first mismatch ends the check.
 */
#include "game/layout/bindings.h"

namespace game::layout {

std::string_view Describe(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return "an object";
    case Kind::Rect:
        return "an interface object (with a rect)";
    case Kind::Image:
        return "an image";
    case Kind::Label:
        return "a label";
    case Kind::Button:
        return "a button";
    case Kind::OpacityGroup:
        return "an object with an opacity";
    case Kind::LayoutGroup:
        return "a layout group";
    case Kind::Camera:
        return "a camera";
    }
    return "an object";
}

// A node may carry several parts at once, so one with both an image and a button satisfies either
// kind. Any node satisfies Object.
bool Provides(const Node& node, Kind kind) {
    switch (kind) {
    case Kind::Object:
        return true;
    case Kind::Rect:
        return node.rect.has_value();
    case Kind::Image:
        return node.image.has_value();
    case Kind::Label:
        return node.label.has_value();
    case Kind::Button:
        return node.button.has_value();
    case Kind::OpacityGroup:
        return node.opacity.has_value();
    case Kind::LayoutGroup:
        return node.layoutSpacing.has_value();
    case Kind::Camera:
        return node.camera.has_value();
    }
    return false;
}

engine::Result<> BindingList::Check(const Layout& layout) const {
    for (const Object& object : objects_) {
        int count = 0;
        const Node* node = layout.Find(object.name, &count);
        const std::string where = layout.file + ": " + object.name + ": ";
        const std::string boundBy = " (bound by " + controller_ + ")";
        // Tested before the kind, because Find hands back only the first of several objects and a
        // binding by name would be ambiguous.
        if (count > 1) {
            return engine::Fault{where + "expected one object of that name, found " + std::to_string(count) + boundBy};
        }
        if (node == nullptr || !Provides(*node, object.kind)) {
            return engine::Fault{where + "expected " + std::string(Describe(object.kind)) + boundBy};
        }
    }
    return {};
}

} // namespace game::layout
