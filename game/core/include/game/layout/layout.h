#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/alignment.h"

// An interface or world layout as read and checked from content/ui/<name>.json: a tree of plain values that the
// builder turns into objects. Nothing here can be wrong any more; every fault was found while reading.
namespace game::layout {

struct RectSpec {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 size{100, 100};
    engine::Vec2 position{};
};

struct ImageSpec {
    std::string sprite;
    engine::Color color = engine::Color::White();
};

struct LabelSpec {
    std::string text;
    float size = 60;
    engine::Color color = engine::Color::White();
    engine::ui::HorizontalAlignment align = engine::ui::HorizontalAlignment::Center;
};

/// A picture in the world, centred on its object.
struct SpriteSpec {
    std::string sprite;
    engine::Vec2 size{1, 1};
    int order = 0;
};

struct CameraSpec {
    float size = 5;
    engine::Color background = engine::Color::White();
    /// The picture beside the game's screen in a wider window (none: plain stripes).
    std::string backdrop;
};

struct ButtonSpec {
    /// Among the screen's buttons that an open popup blocks.
    bool deactivatedByPopups = false;
};

struct Node {
    std::string name;
    /// An interface object has a rectangle; a world object has a world position instead.
    std::optional<RectSpec> rect;
    std::optional<engine::Vec2> position;
    std::optional<ImageSpec> image;
    std::optional<LabelSpec> label;
    std::optional<SpriteSpec> sprite;
    std::optional<CameraSpec> camera;
    /// A button is bound to the operation its name gives: "LoadingActivate Island".
    std::optional<ButtonSpec> button;
    std::optional<float> opacity;
    /// A horizontal layout group with this spacing, its children aligned so, and with labels fitted to their text.
    std::optional<float> layoutSpacing;
    engine::ui::HorizontalAlignment layoutAlign = engine::ui::HorizontalAlignment::Center;
    bool layoutFitsLabels = false;
    bool active = true;
    /// Behaviours attached by name from the game's catalogue.
    std::vector<std::string> behaviours;
    std::vector<Node> children;
};

struct Layout {
    /// The name under content/ui ("hud") and the file as faults name it ("content/ui/hud.json").
    std::string name;
    std::string file;
    std::vector<Node> objects;

    /// The node of that name anywhere in the tree, with the number of nodes so named.
    const Node* Find(const std::string& objectName, int* count = nullptr) const;
};

} // namespace game::layout
