#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace engine::physics {

class World;
struct Body;

enum class BodyType { Dynamic, Kinematic, Static };

/// Puts its object (and the colliders on it and its children) under physics. A dynamic body writes its position and
/// rotation to the object after each step; moving the object from code moves the body there before the next step.
/// Settings made before the body joins the world are applied when it does.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    /// The whole body's mass, whatever the size of its colliders.
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    /// Continuous collision against other moving bodies too (fast, small bodies).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    /// Asleep after resting a while; a sleeping body's velocity is exactly zero.
    bool IsSleeping() const;
    void WakeUp();

    /// A force at the centre of mass during the next step.
    void AddForce(Vec2 force);
    /// An instant change of momentum at the centre of mass.
    void AddImpulse(Vec2 impulse);

private:
    friend class World;
    void OnAttached() override;
    void ApplySettings();
    void ApplyMass();

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float mass_ = 1;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    Vec2 pendingForce_{};

    // Kept by the world.
    World* world_ = nullptr;
    Body* body_ = nullptr;
};

} // namespace engine::physics
