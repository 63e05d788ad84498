/*
 * Turns authored JSON nodes into interface objects and world pictures. BuildLayout walks a list
 * and hands each node to BuildNode, which creates the object, adds the components its members ask
 * for and calls BuildLayout again for the children. The reader is shared by the whole walk and
 * keeps the faults, so callers check it afterwards instead of a return value. Objects made before
 * a fault remain in the screen.
 */
#include "game/screens/layout.h"

#include "engine/ui/build.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

using content::ContentReader;
using content::FieldPath;
using content::ItemPath;
using Json = nlohmann::json;

// Members left out keep the defaults of the component.
void ReadRect(engine::DisplayObject& object, const Json& node, const std::string& path, ContentReader& reader) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    const Json& spec = reader.Object(node, path, "rect");
    const std::string rectPath = FieldPath(path, "rect");
    // The short form sets both corners and must be read before the two long ones, which can then
    // override one corner: "anchor" [0.5, 1] with "anchorMin" [0, 1] gives a minimum of (0, 1) and
    // a maximum of (0.5, 1).
    if (spec.contains("anchor")) {
        rect.anchorMin = rect.anchorMax = reader.Point(spec, rectPath, "anchor");
    }
    if (spec.contains("anchorMin")) {
        rect.anchorMin = reader.Point(spec, rectPath, "anchorMin");
    }
    if (spec.contains("anchorMax")) {
        rect.anchorMax = reader.Point(spec, rectPath, "anchorMax");
    }
    if (spec.contains("pivot")) {
        rect.pivot = reader.Point(spec, rectPath, "pivot");
    }
    if (spec.contains("size")) {
        rect.sizeDelta = reader.Point(spec, rectPath, "size");
    }
    // Placed once its anchors, pivot and size are known: (0, 0) unless the layout says otherwise.
    rect.SetAnchoredPosition(spec.contains("position") ? reader.Point(spec, rectPath, "position") : engine::Vec2{});
}

void ReadLabel(engine::DisplayObject& object, const Json& node, const std::string& path, ContentReader& reader) {
    auto& label = object.AddComponent<engine::ui::Label>();
    const Json& spec = reader.Object(node, path, "label");
    const std::string labelPath = FieldPath(path, "label");
    if (spec.contains("text")) {
        label.text = reader.String(spec, labelPath, "text");
    }
    if (spec.contains("size")) {
        label.fontSize = reader.FloatAtLeast(spec, labelPath, "size", 1);
    }
    if (spec.contains("color")) {
        label.color = reader.Color(spec, labelPath, "color");
    }
    if (spec.contains("align")) {
        using engine::ui::HorizontalAlignment;
        const HorizontalAlignment alignments[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                                  HorizontalAlignment::Right};
        // OneOf gives the position of the word in its list, so the list and the array above must
        // keep the same order: "center" is at 1 and picks Center.
        label.horizontalAlignment = alignments[reader.OneOf(spec, labelPath, "align", {"left", "center", "right"})];
    }
}

// The path grows with each level of nesting, so a fault deep in the tree is reported with its full
// place in the file.
void BuildNode(engine::Screen& screen, engine::DisplayObject* parent, const Json& node, ContentReader& reader,
               const std::string& path) {
    engine::DisplayObject& object = screen.CreateObject(reader.String(node, path, "name"), parent);
    if (node.contains("rect")) {
        ReadRect(object, node, path, reader);
    }
    if (node.contains("opacity")) {
        // The lower bound is 0; no upper bound is asked for here.
        object.AddComponent<engine::ui::OpacityGroup>().alpha = reader.FloatAtLeast(node, path, "opacity", 0);
    }
    if (node.contains("image")) {
        auto& image = object.AddComponent<engine::ui::Image>();
        const Json& spec = reader.Object(node, path, "image");
        const std::string imagePath = FieldPath(path, "image");
        if (spec.contains("sprite")) {
            image.sprite = reader.String(spec, imagePath, "sprite");
        }
        if (spec.contains("color")) {
            image.color = reader.Color(spec, imagePath, "color");
        }
    }
    if (node.contains("label")) {
        ReadLabel(object, node, path, reader);
    }
    // A value of false has the same effect as leaving the member out.
    if (node.contains("button") && reader.Bool(node, path, "button")) {
        object.AddComponent<engine::ui::Button>();
    }
    if (node.contains("layout")) {
        const Json& spec = reader.Object(node, path, "layout");
        // Spacing is read without a check for its presence, so a "layout" member is expected to
        // carry it. It may be negative, which makes neighbours overlap.
        object.AddComponent<engine::ui::HorizontalLayoutGroup>().spacing =
            reader.Float(spec, FieldPath(path, "layout"), "spacing");
    }
    if (node.contains("children")) {
        BuildLayout(screen, &object, reader.Array(node, path, "children"), reader, FieldPath(path, "children"));
    }
    // Switched off only after the components and the whole subtree have been built, so a hidden
    // node is still complete when something shows it later.
    if (node.contains("active") && !reader.Bool(node, path, "active")) {
        object.SetActive(false);
    }
}

} // namespace

// A null parent puts the objects at the top level of the screen, as the content check does.
void BuildLayout(engine::Screen& screen, engine::DisplayObject* parent, const Json& nodes, ContentReader& reader,
                 const std::string& path) {
    // Tested first because indexing a JSON value that is not an array by position throws.
    if (!nodes.is_array()) {
        reader.Fail(path, "a list of interface objects");
        return;
    }
    // The reader is asked before each node, so a fault ends the walk at every level: if the second
    // of three nodes is bad, the third is not built, and a reader that has already failed builds
    // nothing.
    for (size_t i = 0; i < nodes.size() && reader.ok(); ++i) {
        if (!nodes[i].is_object()) {
            reader.Fail(ItemPath(path, i), "an interface object");
            return;
        }
        BuildNode(screen, parent, nodes[i], reader, ItemPath(path, i));
    }
}

void BuildWorldSprites(engine::Screen& screen, const Json& nodes, ContentReader& reader, const std::string& path) {
    if (!nodes.is_array()) {
        reader.Fail(path, "a list of world pictures");
        return;
    }
    for (size_t i = 0; i < nodes.size() && reader.ok(); ++i) {
        const std::string itemPath = ItemPath(path, i);
        const Json& node = nodes[i];
        if (!node.is_object()) {
            reader.Fail(itemPath, "a world picture");
            return;
        }
        // The four members are read as arguments of one call, and C++ leaves their order open;
        // when two of them are bad, either may be met first.
        auto& sprite = engine::ui::CreateSprite(
            screen, reader.String(node, itemPath, "name"), reader.String(node, itemPath, "sprite"),
            reader.Point(node, itemPath, "size"), reader.Point(node, itemPath, "position"));
        if (node.contains("order")) {
            // The floor of -1000 lets a picture be placed behind those of order 0.
            sprite.sortingOrder = reader.Int(node, itemPath, "order", -1000);
        }
    }
}

} // namespace game
