#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

// Short hands for screen builders. Positions on the interface are anchored positions in canvas units.
namespace engine::ui {

/// The screen's camera, on an object named "Camera".
Camera& CreateCamera(Screen& screen, float orthographicSize, Vec2 position = {});
/// A root canvas of the reference resolution (1242 × 2688).
Canvas& CreateCanvas(Screen& screen, std::string name, int sortingOrder = 0);
/// An interface object with a rectangle of `size`, its pivot `position` away from `anchor` of the parent.
RectTransform& CreateRect(DisplayObject& parent, std::string name, Vec2 size, Vec2 position = {},
                          Vec2 anchor = {0.5f, 0.5f});
/// Makes a rectangle cover its whole parent.
void Stretch(RectTransform& rect);
Image& CreateImage(DisplayObject& parent, std::string name, std::string sprite, Vec2 size, Vec2 position = {});
Label& CreateLabel(DisplayObject& parent, std::string name, std::string text, float fontSize, Vec2 size,
                   Vec2 position = {});
/// A button showing a picture, named after the operation it is bound to ("BuyItem 0").
Button& CreateButton(DisplayObject& parent, std::string name, std::string sprite, Vec2 size, Vec2 position = {});
/// A world sprite; `size` in world units.
Sprite& CreateSprite(Screen& screen, std::string name, std::string sprite, Vec2 size, Vec2 position = {},
                     DisplayObject* parent = nullptr);

} // namespace engine::ui
