/*
 * Turns pointer events into button reports. Each EarlyUpdate lays out the canvases, then handles
 * presses and releases in order, or tracks movement in a frame without events. Press remembers the
 * button, Release clicks it only if the pointer is still on it, and Hover sends the enter and exit
 * reports.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

bool TakesTaps(const DisplayObject& object) {
    if (object.GetComponent<Button>() != nullptr) {
        return true;
    }
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->raycastTarget) {
            return true;
        }
    }
    return false;
}

} // namespace

DisplayObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
    const Vec2 screenSize = screen_.engine().screenSize();
    DisplayObject* top = nullptr;
    // Drawing order: the last object hit is the one drawn on top.
    VisitInDrawOrder(screen_, [&](DisplayObject& object, const Layer& layer, const GroupState& groups) {
        // Such objects let the tap pass to whatever lies beneath.
        if (layer.canvas == nullptr || !groups.blocksRaycasts) {
            return;
        }
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || !TakesTaps(object)) {
            return;
        }
        // An object shrunk to nothing (a closed popup's panel) covers no point of the screen.
        const Vec3 scale = object.lossyScale();
        if (scale.x == 0 || scale.y == 0) {
            return;
        }
        const Vec2 world = layer.view.ScreenToWorld(screenPoint, screenSize);
        if (rect->ContainsLocal(object.InverseTransformPoint({world.x, world.y, 0}).xy())) {
            top = &object;
        }
    });
    return top;
}

// The topmost object decides: a graphic with no button on it or above it in the tree gives null,
// even if a button lies beneath it on the screen.
Button* EventSystem::ButtonAt(Vec2 screenPoint) const {
    DisplayObject* top = RaycastTop(screenPoint);
    return top != nullptr ? top->GetComponentInParent<Button>() : nullptr;
}

void EventSystem::EarlyUpdate() {
    // The hit tests below need this frame's rectangles.
    LayoutCanvases(screen_);
    Input& input = screen_.engine().input();
    if (input.pointerEvents().empty()) {
        Move(input.mousePosition());
        return;
    }
    for (const Input::PointerEvent& event : input.pointerEvents()) {
        if (event.down) {
            DisplayObject* top = RaycastTop(event.position);
            if (top != nullptr) {
                input.SetPointerOverControl(true);
            }
            Press(top != nullptr ? top->GetComponentInParent<Button>() : nullptr);
        } else {
            Release(event.position);
        }
    }
}

// A press on empty space still sets held_, so sliding onto a button from there reports an enter,
// but no click follows.
void EventSystem::Press(Button* button) {
    held_ = true;
    Hover(button);
    pressed_ = button;
    if (button != nullptr) {
        button->onPointerDown.Invoke();
    }
}

void EventSystem::Release(Vec2 screenPoint) {
    held_ = false;
    Button* pressed = pressed_.get();
    // Cleared before the click runs, so a listener that calls back in finds no press pending.
    pressed_ = {};
    if (pressed != nullptr && ButtonAt(screenPoint) == pressed && pressed->IsInteractable()) {
        pressed->onClick.Invoke();
    }
    // A finger that lifts leaves whatever it was on.
    Hover(nullptr);
}

void EventSystem::Move(Vec2 screenPoint) {
    if (held_) {
        Hover(ButtonAt(screenPoint));
    }
}

void EventSystem::Hover(Button* button) {
    if (hovered_.get() == button) {
        return;
    }
    if (Button* left = hovered_.get()) {
        // Cleared before the report, so a listener that reaches Hover again does not send this
        // exit twice.
        hovered_ = {};
        left->onPointerExit.Invoke();
    }
    hovered_ = button;
    if (button != nullptr) {
        button->onPointerEnter.Invoke();
    }
}

} // namespace engine::ui
