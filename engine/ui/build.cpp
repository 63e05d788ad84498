/*
 * Creates objects on a screen, gives each its component and starting fields, and returns a
 * reference to that component. The interface pieces build on one another: a button starts as an
 * image, and images and labels start as a rectangle, so CreateRect sets the anchors, size and
 * position for them all. Cameras and world sprites skip the rectangle and are placed by local
 * position.
 */
#include "engine/ui/build.h"

namespace engine::ui {

Camera& CreateCamera(Screen& screen, float orthographicSize, Vec2 position) {
    DisplayObject& object = screen.CreateObject("Camera");
    object.SetLocalPosition({position.x, position.y, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

Canvas& CreateCanvas(Screen& screen, std::string name, int sortingOrder) {
    Canvas& canvas = screen.CreateObject(std::move(name)).AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& CreateRect(DisplayObject& parent, std::string name, Vec2 size, Vec2 position, Vec2 anchor) {
    DisplayObject& object = parent.screen().CreateObject(std::move(name), &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Both anchors at one point fix the size to sizeDelta, whatever the parent's size.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

void Stretch(RectTransform& rect) {
    // Anchors on opposite corners span the parent, so a sizeDelta of zero means exactly its size;
    // any other value would be added to it.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.SetAnchoredPosition({0, 0});
}

Image& CreateImage(DisplayObject& parent, std::string name, std::string sprite, Vec2 size, Vec2 position) {
    Image& image = CreateRect(parent, std::move(name), size, position).object().AddComponent<Image>();
    image.sprite = std::move(sprite);
    return image;
}

Label& CreateLabel(DisplayObject& parent, std::string name, std::string text, float fontSize, Vec2 size,
                   Vec2 position) {
    Label& label = CreateRect(parent, std::move(name), size, position).object().AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

Button& CreateButton(DisplayObject& parent, std::string name, std::string sprite, Vec2 size, Vec2 position) {
    Image& image = CreateImage(parent, std::move(name), std::move(sprite), size, position);
    // The button shares the object with its image and rectangle, so callers reach the picture
    // through the button's object.
    return image.object().AddComponent<Button>();
}

Sprite& CreateSprite(Screen& screen, std::string name, std::string sprite, Vec2 size, Vec2 position,
                     DisplayObject* parent) {
    DisplayObject& object = screen.CreateObject(std::move(name), parent);
    // A local position: given a parent, the sprite is placed relative to it.
    object.SetLocalPosition({position.x, position.y, 0});
    Sprite& made = object.AddComponent<Sprite>();
    made.sprite = std::move(sprite);
    made.size = size;
    return made;
}

} // namespace engine::ui
