#pragma once

#include "engine/core/engine.h"

namespace engine::ui {

/// A rectangle of screen pixels with its origin at the bottom-left corner, the way devices report their safe area.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// The part of the screen that no notch or home bar covers; y is the bottom inset.
PixelRect SafeArea(const Engine& engine);

} // namespace engine::ui
