#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/math.h"

class b2Fixture;

namespace engine::physics {

class PhysicsMaterial;
class Rigidbody;
class World;
struct Body;

/// Places a collider's local points in the frame of the body it belongs to: scale, rotate, then move.
struct ShapeFrame {
    Vec2 origin{};
    float cos = 1;
    float sin = 0;
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 local) const;
    /// A radius under a non-uniform scale takes the larger axis.
    float ScaleRadius(float radius) const;
};

/// A collider's outline in its body's frame.
struct ShapeOutline {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Circle;
    /// Circle: its centre. Polygon: its corners. Edges: the points of the line, each pair a segment.
    std::vector<Vec2> points;
    float radius = 0;
};

/// A shape in the physics world, in the local space of its object (scaled by the object's world scale). A collider
/// moves with the Rigidbody on its object or on the nearest parent that has one; without one it is static and
/// follows its object when code moves it.
class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// A trigger area reports enter and leave instead of pushing back.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    /// nullptr: friction 0.4, bounciness 0.
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    float friction() const;
    float bounciness() const;

    /// The Rigidbody it moves with, or nullptr when static.
    Rigidbody* attachedRigidbody() const;
    /// Whether it takes part in the world now (it joins at the next physics step after it is added or shown).
    bool inWorld() const { return !fixtures_.empty(); }

protected:
    /// The outline of this collider placed by the frame.
    virtual ShapeOutline Outline(const ShapeFrame& frame) const = 0;
    /// Subclasses call this when their size or points change.
    void OutlineChanged() { outlineChanged_ = true; }

private:
    friend class World;
    friend class ContactReports;
    friend class PhysicsMaterial;
    void OnAttached() override;
    void ApplyMaterial() const;

    Vec2 offset_{};
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial> material_;

    // Kept by the world.
    World* world_ = nullptr;
    ObjectHandle handle_;
    Body* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint32_t serial_ = 0;
    Vec3 builtScale_{};
    bool wantsWorld_ = true;
    bool outlineChanged_ = false;
    bool warnedDegenerate_ = false;
};

class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ShapeOutline Outline(const ShapeFrame& frame) const override;

private:
    float radius_;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    ShapeOutline Outline(const ShapeFrame& frame) const override;

private:
    Vec2 size_;
};

/// A convex polygon of 3 to 8 corners.
class PolygonCollider : public Collider {
public:
    explicit PolygonCollider(std::vector<Vec2> points = {}) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    ShapeOutline Outline(const ShapeFrame& frame) const override;

private:
    std::vector<Vec2> points_;
};

/// An open line of two-sided segments through its points.
class EdgeCollider : public Collider {
public:
    explicit EdgeCollider(std::vector<Vec2> points = {{-0.5f, 0}, {0.5f, 0}}) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    ShapeOutline Outline(const ShapeFrame& frame) const override;

private:
    std::vector<Vec2> points_;
};

} // namespace engine::physics
