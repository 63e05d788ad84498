#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

/// Text in its object's rectangle (or around its object when it has none). The text may carry the tags
/// <color=#RRGGBB> (or #RRGGBBAA) … </color> and <b> … </b>.
class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    /// When not empty, drawn in place of `text`: a number on its way to the value `text` holds.
    std::string shownText;
    /// The font's size (its em height) in the units of the label's space: canvas units on the interface, world units
    /// in the world.
    float fontSize = 60;
    /// "bold" or "regular".
    std::string font = "bold";
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    /// Breaks lines at spaces to stay within the rectangle's width.
    bool wrap = true;
    /// Drawn around every glyph, this wide in the label's units, when its alpha is above 0: a number that must read
    /// on a busy background.
    Color outlineColor = Color{0, 0, 0, 0};
    float outlineWidth = 0;

    /// The width the text took when last drawn, in the label's units; 0 before any drawing (and in headless runs).
    mutable float drawnWidth = 0;

    const std::string& drawnText() const { return shownText.empty() ? text : shownText; }
};

/// The share of its font size a text is drawn at so that it fits its rectangle: 1 when it fits, less when its
/// widest line or its lines together would run over (a text that fits nowhere keeps a tenth of its size).
float ShrinkToFit(Vec2 textSize, Vec2 box);

} // namespace engine::ui
