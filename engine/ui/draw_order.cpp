/*
 * Walks a screen in the order it is drawn and turns that walk into a flat draw list.
 * VisitInDrawOrder goes through the world's trees, then the sorted canvases, passing each visited
 * object with its layer and the combined state of its opacity groups. BuildDrawList collects the
 * drawable components from that walk, sorts the world items and puts the canvas items after them.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particle_effect.h"

namespace engine::ui {
namespace {

using Visitor = std::function<void(DisplayObject&, const Layer&, const GroupState&)>;

// The group state is passed by value, so a group affects its own object and the subtree below but
// not siblings. An inactive object hides its whole subtree.
void VisitTree(DisplayObject& object, const Layer& layer, GroupState groups, const Visitor& visit) {
    if (!object.activeSelf()) {
        return;
    }
    for (const OpacityGroup* group : object.GetComponents<OpacityGroup>()) {
        groups = groups.Under(*group);
    }
    visit(object, layer, groups);
    for (const auto& child : object.children()) {
        VisitTree(*child, layer, groups, visit);
    }
}

} // namespace

void VisitInDrawOrder(const Screen& screen, const Visitor& visit) {
    const Camera* camera = Camera::Main(screen);
    // A null canvas marks the world layer, which BuildDrawList tests for; without a camera the
    // default view is used.
    const Layer world{nullptr, camera != nullptr ? camera->view() : View{}};
    std::vector<const Canvas*> canvases;
    for (const auto& root : screen.roots()) {
        // Only root objects are checked for a canvas; they are held back until the world has been
        // visited.
        if (const auto* canvas = root->GetComponent<Canvas>()) {
            canvases.push_back(canvas);
        } else {
            VisitTree(*root, world, {}, visit);
        }
    }
    // Stable, so canvases of equal order stay in root order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) {
        VisitTree(canvas->object(), {canvas, canvas->view()}, {}, visit);
    }
}

std::vector<DrawItem> BuildDrawList(const Screen& screen) {
    struct Ordered {
        int sortingOrder;
        DrawItem item;
    };
    std::vector<Ordered> world;
    std::vector<DrawItem> canvases;
    VisitInDrawOrder(screen, [&](DisplayObject& object, const Layer& layer, const GroupState& groups) {
        for (const auto& component : object.components()) {
            DrawItem item{{}, layer, groups.alpha};
            int order = 0;
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
                order = graphic->sortingOrder;
                if (const auto* sprite = dynamic_cast<const Sprite*>(graphic)) {
                    item.what = sprite;
                } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                    item.what = image;
                } else if (const auto* label = dynamic_cast<const Label*>(graphic)) {
                    item.what = label;
                } else {
                    // A graphic of some other kind has no place in the draw list.
                    continue;
                }
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
                item.what = effect;
                order = effect->sortingOrder;
            } else {
                continue;
            }
            // The component's own sorting order counts only in the world; on a canvas the order of
            // the walk stands, parents behind their children.
            if (layer.canvas == nullptr) {
                world.push_back({order, item});
            } else {
                canvases.push_back(item);
            }
        }
    });
    // Equal orders keep the order of the walk: 2, 0, 2 becomes 0 and then the two 2s as visited.
    std::stable_sort(world.begin(), world.end(),
                     [](const Ordered& a, const Ordered& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> items;
    items.reserve(world.size() + canvases.size());
    for (const Ordered& ordered : world) {
        items.push_back(ordered.item);
    }
    items.insert(items.end(), canvases.begin(), canvases.end());
    return items;
}

} // namespace engine::ui
