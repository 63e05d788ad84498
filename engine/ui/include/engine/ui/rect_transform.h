#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace engine::ui {

class HorizontalLayoutGroup;

/// What a child's rectangle follows of its parent's: the parent's size and pivot (a plain object or a canvas has
/// its pivot at its centre).
struct ParentRect {
    Vec2 size{};
    Vec2 pivot{0.5f, 0.5f};
};

/// The rectangle of an interface object inside its parent's rectangle, in canvas units.
///
/// The object's local position is where the pivot sits relative to the parent's pivot, so moves, tweens and world
/// positions work as for any object. The anchored position (the pivot's offset from the anchors' reference point) is
/// what stays when the parent's rectangle changes size or the anchors change: a bar anchored to the bottom stays at
/// the bottom of a taller screen, a panel stretched between two anchors grows with its parent, and a rectangle just
/// added at the parent's centre that gets top anchors moves to the top (its anchored position was (0, 0)). The
/// canvas's layout pass applies such changes every frame.
class RectTransform final : public Component {
public:
    /// Points of the parent's rectangle, (0, 0) its bottom-left corner and (1, 1) its top-right one.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that sits at the local position, (0.5, 0.5) its centre.
    Vec2 pivot{0.5f, 0.5f};
    /// The size beyond the stretch between the anchors: the size itself when both anchors are one point.
    Vec2 sizeDelta{100, 100};

    Vec2 size() const;
    /// The size inside a parent of the given size.
    Vec2 SizeIn(Vec2 parentSize) const;
    /// Sets the size with the current anchors.
    void SetSize(Vec2 size);
    /// The pivot's offset from the anchors' reference point in the parent.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The rectangle's corners in the object's local units (the pivot is the origin).
    Vec2 localMin() const;
    Vec2 localMax() const;
    bool ContainsLocal(Vec2 local) const;

    /// Moves the object with its anchors when they or the parent's rectangle changed since the last layout (the
    /// canvas's layout pass calls it every frame, with the parent's rectangle it has just laid out).
    void FollowParent(const ParentRect& parent);
    /// Puts the pivot at a local position and takes it as laid out (a layout group arranging its children).
    void PlaceAt(Vec2 localPosition, const ParentRect& parent);
    /// The layout group on the same object, if any.
    HorizontalLayoutGroup* layoutGroup() const { return layoutGroup_; }

protected:
    void OnAttached() override;

private:
    /// Where an anchored position of (0, 0) puts the pivot, relative to the parent's pivot.
    Vec2 AnchorReference() const;
    Vec2 AnchorReference(const ParentRect& parent) const;
    void RememberPlacement();
    void RememberPlacement(const ParentRect& parent);

    friend class HorizontalLayoutGroup;

    const DisplayObject* placedParent_ = nullptr;
    HorizontalLayoutGroup* layoutGroup_ = nullptr;
    Vec2 placedReference_{};
    bool placed_ = false;
};

/// The rectangle size of an object: a canvas's size, a rect transform's size, or (0, 0) for a plain object.
Vec2 RectSizeOf(const DisplayObject& object);
/// The rectangle an object gives its children.
ParentRect ParentRectOf(const DisplayObject& object);

} // namespace engine::ui
