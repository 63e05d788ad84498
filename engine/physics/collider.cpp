/*
 * Places collider geometry in the world's space and keeps each collider known to its World and its
 * material. OnAttached registers the collider and the destructor takes it out again. Setters for
 * geometry store the value and call OutlineChanged, while the Outline methods compute the placed
 * shape from the current values and a ShapeFrame. A change of material needs no new shape:
 * ApplyMaterial writes it to the existing fixtures and contacts.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_material.h"
#include "world_internals.h"

namespace engine::physics {

// Scales, then rotates, then moves. With scale (2,1), a quarter turn (cos 0, sin 1) and origin
// (10,0), the point (1,0) becomes (2,0), then (0,2), then (10,2).
Vec2 ShapeFrame::Apply(Vec2 local) const {
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    return {origin.x + cos * scaled.x - sin * scaled.y, origin.y + sin * scaled.x + cos * scaled.y};
}

// A circle stays a circle under uneven scale, so the larger axis decides; a mirrored axis counts
// by its size. Radius 1 at scale (2,-3) gives 3.
float ShapeFrame::ScaleRadius(float radius) const {
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

Collider::~Collider() {
    // The material lists its users as raw pointers, so the entry must go before the collider does.
    if (material_) {
        std::erase(material_->users_, this);
    }
    if (world_ != nullptr) {
        world_->impl_->Forget(*this);
    }
}

void Collider::OnAttached() {
    // Contact reports name the object by this handle, so it is set before the world gets the
    // collider.
    handle_ = object().handle();
    world_ = &screen().System<World>();
    world_->impl_->Add(*this);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    OutlineChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) {
        return;
    }
    // Out now with the old kind of reports; back at the next step as the new kind.
    if (world_ != nullptr && inWorld()) {
        world_->impl_->Leave(*this);
        // Handlers run here, while isTrigger_ still has its old value. If a handler made this
        // call, Flush returns at once and the flush already running delivers the reports.
        world_->impl_->reports.Flush();
    }
    isTrigger_ = isTrigger;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    // Setting the same material again stops here, so it never lists this collider twice. Null is
    // allowed and means the default values.
    if (material == material_) {
        return;
    }
    if (material_) {
        std::erase(material_->users_, this);
    }
    material_ = std::move(material);
    if (material_) {
        material_->users_.push_back(this);
    }
    ApplyMaterial();
}

float Collider::friction() const {
    return material_ ? material_->friction() : PhysicsMaterial::kDefaultFriction;
}

float Collider::bounciness() const {
    return material_ ? material_->bounciness() : PhysicsMaterial::kDefaultBounciness;
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().GetComponentInParent<Rigidbody>();
}

void Collider::ApplyMaterial() const {
    // Without fixtures there is nothing to update; body_ is used only past this point.
    if (fixtures_.empty()) {
        return;
    }
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(friction());
        fixture->SetRestitution(bounciness());
    }
    // Box2D mixes a contact's values once, when it begins; contacts under way take the new values here.
    auto ours = [this](b2Fixture* fixture) {
        // The contact list belongs to the whole body, which may carry other colliders' fixtures;
        // the user data holds the address of the owning collider.
        return fixture->GetUserData().pointer == reinterpret_cast<uintptr_t>(this);
    };
    for (b2ContactEdge* edge = body_->b2->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (ours(contact->GetFixtureA()) || ours(contact->GetFixtureB())) {
            // Mixes again from both fixtures, so the new values had to be set on them first. Box2D
            // takes the root of the product for friction: 0.4 and 0.9 give 0.6.
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    OutlineChanged();
}

ShapeOutline CircleCollider::Outline(const ShapeFrame& frame) const {
    return {ShapeOutline::Kind::Circle, {frame.Apply(offset())}, frame.ScaleRadius(radius_)};
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    OutlineChanged();
}

ShapeOutline BoxCollider::Outline(const ShapeFrame& frame) const {
    // The box is centred on the offset: size (2,4) at offset (1,0) spans x 0 to 2 and y -2 to 2
    // before the frame is applied.
    const Vec2 half = size_ * 0.5f;
    const Vec2 c = offset();
    return {ShapeOutline::Kind::Polygon,
            {frame.Apply({c.x - half.x, c.y - half.y}), frame.Apply({c.x + half.x, c.y - half.y}),
             frame.Apply({c.x + half.x, c.y + half.y}), frame.Apply({c.x - half.x, c.y + half.y})},
            0};
}

namespace {

std::vector<Vec2> Placed(const std::vector<Vec2>& points, Vec2 offset, const ShapeFrame& frame) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (Vec2 point : points) {
        // The offset is added before the frame, so it scales and turns with the object: point
        // (1,0) with offset (2,0) at scale 2 lands at (6,0) before rotation and origin.
        placed.push_back(frame.Apply(point + offset));
    }
    return placed;
}

} // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    OutlineChanged();
}

ShapeOutline PolygonCollider::Outline(const ShapeFrame& frame) const {
    return {ShapeOutline::Kind::Polygon, Placed(points_, offset(), frame), 0};
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    OutlineChanged();
}

// Segments join consecutive points only; a closed line has to repeat its first point at the end.
ShapeOutline EdgeCollider::Outline(const ShapeFrame& frame) const {
    return {ShapeOutline::Kind::Edges, Placed(points_, offset(), frame), 0};
}

} // namespace engine::physics
