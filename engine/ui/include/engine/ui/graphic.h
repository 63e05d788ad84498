#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace engine::ui {

/// Something drawn with a colour: an image, a world sprite, a label.
class Graphic : public Component {
public:
    /// Tint; its alpha is multiplied by the enclosing opacity groups when drawn.
    Color color = Color::White();
    /// Whether a tap on it stops there (a popup's backdrop) instead of reaching what lies beneath.
    bool raycastTarget = true;
    /// Orders graphics outside a canvas (lower first); inside a canvas the tree order decides.
    int sortingOrder = 0;
};

/// A picture on the interface, filling its object's rectangle.
class Image : public Graphic {
public:
    /// Picture name: content/art/<sprite>.svg (or .png).
    std::string sprite;
};

/// A picture in the world, centred on its object, `size` in world units before the object's scale.
class Sprite : public Graphic {
public:
    std::string sprite;
    Vec2 size{1, 1};
};

} // namespace engine::ui
