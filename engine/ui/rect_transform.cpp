/*
 * Works out a rectangle from its parent's and moves its object when the parent's rectangle or the
 * anchors change. Sizes are not stored: size() climbs from parent to parent until it meets a
 * canvas, a plain object or the root. What is stored is the parent and the anchors' reference
 * point at the last placement; FollowParent adds only the difference to the local position, so
 * moves made in between are kept.
 */
#include "engine/ui/rect_transform.h"

#include <typeinfo>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {
namespace {

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

Vec2 RectSizeOf(const DisplayObject& object) {
    // By exact type, in one look at the components: every rectangle asks this of its parent, often. An object is a
    // canvas or a rectangle, never both, and its rectangle is most often its first component.
    for (const auto& component : object.components()) {
        const Component& held = *component;
        const std::type_info& type = typeid(held);
        if (type == typeid(RectTransform)) {
            return static_cast<const RectTransform*>(component.get())->size();
        }
        if (type == typeid(Canvas)) {
            return static_cast<const Canvas*>(component.get())->size();
        }
    }
    // Below such an object anchors have no effect: stretch and reference point both come out as
    // zero.
    return {};
}

ParentRect ParentRectOf(const DisplayObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return {RectSizeOf(object), rect != nullptr ? rect->pivot : Vec2{0.5f, 0.5f}};
}

// Covers a group attached before this rectangle; a group attached later sets the pointer itself.
void RectTransform::OnAttached() {
    layoutGroup_ = object().GetComponent<HorizontalLayoutGroup>();
    RememberPlacement();
}

Vec2 RectTransform::size() const {
    const DisplayObject* parent = object().parent();
    return SizeIn(parent != nullptr ? RectSizeOf(*parent) : Vec2{});
}

// With anchors at 0 and 1 across, a parent 1000 wide and a sizeDelta of -40, the width is 960.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return sizeDelta + Times(anchorMax - anchorMin, parentSize);
}

// Adding the difference leaves the stretch out of it: going from 960 to 900 turns a sizeDelta of
// -40 into -100.
void RectTransform::SetSize(Vec2 newSize) {
    sizeDelta = sizeDelta + (newSize - size());
}

Vec2 RectTransform::AnchorReference() const {
    const DisplayObject* parent = object().parent();
    return AnchorReference(parent != nullptr ? ParentRectOf(*parent) : ParentRect{});
}

// Top anchors (y 1) in a parent 2000 high with a centred pivot give (1 - 0.5) * 2000 = 1000.
Vec2 RectTransform::AnchorReference(const ParentRect& parent) const {
    const Vec2 reference = anchorMin + Times(anchorMax - anchorMin, pivot);
    return Times(reference - parent.pivot, parent.size);
}

Vec2 RectTransform::anchoredPosition() const {
    return object().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec2 local = AnchorReference() + position;
    const Vec3 old = object().localPosition();
    object().SetLocalPosition({local.x, local.y, old.z});
    // Without this, anchors changed just before the call would shift the object a second time at
    // the next FollowParent.
    RememberPlacement();
}

Vec2 RectTransform::localMin() const {
    return Times(pivot, size()) * -1.0f;
}

Vec2 RectTransform::localMax() const {
    return Times(Vec2{1, 1} - pivot, size());
}

bool RectTransform::ContainsLocal(Vec2 local) const {
    const Vec2 min = localMin();
    const Vec2 max = localMax();
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

void RectTransform::FollowParent(const ParentRect& parent) {
    const Vec2 reference = AnchorReference(parent);
    // A new parent (reparenting keeps the world position) starts a fresh placement instead of a shift.
    if (placed_ && placedParent_ == object().parent()) {
        // If the parent grows from 2000 to 2400, the reference above goes from 1000 to 1200 and
        // the object rises by 200.
        const Vec2 shift = reference - placedReference_;
        if (shift.x != 0 || shift.y != 0) {
            object().SetLocalPosition(object().localPosition() + Vec3{shift.x, shift.y, 0});
        }
    }
    RememberPlacement(parent);
}

void RectTransform::PlaceAt(Vec2 localPosition, const ParentRect& parent) {
    const Vec3 old = object().localPosition();
    object().SetLocalPosition({localPosition.x, localPosition.y, old.z});
    RememberPlacement(parent);
}

void RectTransform::RememberPlacement() {
    const DisplayObject* parent = object().parent();
    RememberPlacement(parent != nullptr ? ParentRectOf(*parent) : ParentRect{});
}

void RectTransform::RememberPlacement(const ParentRect& parent) {
    placedParent_ = object().parent();
    placedReference_ = AnchorReference(parent);
    placed_ = true;
}

} // namespace engine::ui
