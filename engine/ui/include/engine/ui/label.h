#pragma once

#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

/// Text in its object's rectangle (or around its object when it has none). The text may carry the tags
/// <color=#RRGGBB> (or #RRGGBBAA) … </color> and <b> … </b>.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    /// The font's size (its em height) in the units of the label's space: canvas units on the interface, world units
    /// in the world.
    float fontSize = 60;
    /// "bold" or "regular".
    std::string font = "bold";
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    /// Breaks lines at spaces to stay within the rectangle's width.
    bool wrap = true;
};

} // namespace engine::ui
