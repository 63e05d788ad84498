/*
 * Turns the nodes of a checked layout into live objects on a screen. BuildLayout starts BuildNode
 * on each top-level node, and BuildNode creates the object, adds the components the node has,
 * attaches its behaviours and then goes down to the children. Along the way it records the objects
 * by name and the buttons in BuiltLayout, through which callers reach them afterwards.
 */
#include "game/layout/layout_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"

namespace game::layout {
namespace {

void AddRect(engine::DisplayObject& object, const RectSpec& spec) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = spec.anchorMin;
    rect.anchorMax = spec.anchorMax;
    rect.pivot = spec.pivot;
    rect.sizeDelta = spec.size;
    // Placed once its anchors, pivot and size are known.
    rect.SetAnchoredPosition(spec.position);
}

void AddLabel(engine::DisplayObject& object, const LabelSpec& spec) {
    auto& label = object.AddComponent<engine::ui::Label>();
    label.text = spec.text;
    label.fontSize = spec.size;
    label.color = spec.color;
    label.horizontalAlignment = spec.align;
}

// The order of steps matters: components come first, then behaviours, then children, and the
// active flag last. The parent may be null, as it is passed straight on to CreateObject.
void BuildNode(engine::Screen& screen, engine::DisplayObject* parent, const Node& node,
               const BehaviourCatalogue& behaviours, BuiltLayout& built) {
    engine::DisplayObject& object = screen.CreateObject(node.name, parent);
    built.objects.emplace(node.name, &object);
    if (node.rect) {
        AddRect(object, *node.rect);
    }
    if (node.position) {
        // Only x and y come from the layout; the z the object was created with is kept.
        object.SetLocalPosition({node.position->x, node.position->y, object.localPosition().z});
    }
    if (node.camera) {
        // The camera looks at the world from in front of it.
        object.SetLocalPosition({object.localPosition().x, object.localPosition().y, -10});
        auto& camera = object.AddComponent<engine::ui::Camera>();
        camera.orthographicSize = node.camera->size;
        camera.background = node.camera->background;
        camera.backdrop = node.camera->backdrop;
    }
    if (node.opacity) {
        object.AddComponent<engine::ui::OpacityGroup>().alpha = *node.opacity;
    }
    if (node.image) {
        auto& image = object.AddComponent<engine::ui::Image>();
        image.sprite = node.image->sprite;
        image.color = node.image->color;
    }
    if (node.sprite) {
        auto& sprite = object.AddComponent<engine::ui::Sprite>();
        sprite.sprite = node.sprite->sprite;
        sprite.size = node.sprite->size;
        sprite.sortingOrder = node.sprite->order;
    }
    if (node.label) {
        AddLabel(object, *node.label);
    }
    if (node.button) {
        // Every control of the interface answers a tap with the same small sound, before its own operation.
        object.AddComponent<engine::ui::Button>().onClick.AddPersistentListener(
            [engine = &screen.engine()] { sound::Play(*engine, sound::kTap); });
        // Buttons are listed with their popup flag, parents before children, so that users of the
        // built layout need not search the tree for them.
        built.buttons.push_back({&object, node.button->deactivatedByPopups});
    }
    if (node.layoutSpacing) {
        auto& group = object.AddComponent<engine::ui::HorizontalLayoutGroup>();
        group.spacing = *node.layoutSpacing;
        group.horizontalAlignment = node.layoutAlign;
        group.fitLabels = node.layoutFitsLabels;
    }
    for (const std::string& behaviour : node.behaviours) {
        // By now the object has its own components, so a behaviour can find them, but its children
        // do not exist yet.
        behaviours.Attach(behaviour, object);
    }
    for (const Node& child : node.children) {
        BuildNode(screen, &object, child, behaviours, built);
    }
    // Switched off only when the whole subtree stands, so components, behaviours and children are
    // all added while the object itself has not been switched off.
    if (!node.active) {
        object.SetActive(false);
    }
}

} // namespace

// Gives null for a name the layout does not have, so callers must test the result.
engine::DisplayObject* BuiltLayout::Find(std::string_view name) const {
    auto found = objects.find(name);
    return found != objects.end() ? found->second : nullptr;
}

BuiltLayout BuildLayout(engine::Screen& screen, engine::DisplayObject* parent, const Layout& layout,
                        const BehaviourCatalogue& behaviours) {
    BuiltLayout built;
    // Only the address is kept: the layout must outlive the BuiltLayout and must not be moved
    // meanwhile.
    built.layout = &layout;
    for (const Node& node : layout.objects) {
        BuildNode(screen, parent, node, behaviours, built);
    }
    return built;
}

} // namespace game::layout
