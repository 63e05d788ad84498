#pragma once

// What the physics components share with the world behind their public headers. Only engine/physics includes it.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "box2d_shapes.h"
#include "contact_reports.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "wake_boxes.h"

namespace engine::physics {

constexpr float kRadToDeg = 1.0f / kDegToRad;

inline b2BodyType ToB2Type(BodyType type) {
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

/// One Box2D body following one display object.
struct Body {
    b2Body* b2 = nullptr;
    DisplayObject* object = nullptr;
    /// nullptr: the static body holding an object's own colliders.
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    /// The object's world transform when body and object last agreed.
    Vec2 syncedPosition{};
    float syncedRotation = 0;
    /// Awake when the step began: a body that falls asleep in a step still writes that step's move.
    bool movingInStep = false;
};

struct World::Impl {
    Impl();

    void Add(Collider& collider);
    void Add(Rigidbody& rigidbody);
    /// A component going with its object or screen: out of the world without reports.
    void Forget(Collider& collider);
    void Forget(Rigidbody& rigidbody);

    /// Takes a collider out of the world now; the leave reports of its triggers are queued.
    void Leave(Collider& collider);
    void ShowOrHide(DisplayObject& subtreeRoot, bool active);

    // The parts of a fixed step, in order.
    void JoinPending();
    void FollowObjects();
    void WriteBackBodies();

    void Join(Collider& collider);
    void Reshape(Collider& collider);
    Body& BodyFor(DisplayObject& owner, Rigidbody* rigidbody);
    void DropBodyIfUnused(Body& body);
    /// Box2D leaves sleeping bodies out of contact updates: a static shape appearing, changing or moving (called
    /// before and after) wakes the bodies around it, so they hear of overlaps begun or ended. A dynamic body wakes at
    /// once; the boxes of other bodies join `wakes`, woken by the caller's pass when it has gathered them all.
    void WakeBodiesAround(b2Body& body);
    void ReportDegenerate(Collider& collider, const std::string& problem);

    b2World world;
    ContactReports reports;
    WakeBoxes wakes;
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<const DisplayObject*, Body*> staticBodyOf;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    uint32_t nextSerial = 1;
};

} // namespace engine::physics
