/*
 * Holds a Rigidbody's settings and passes them to its Box2D body. Attaching registers it with the
 * screen's World, which makes the body in a later fixed step and then calls ApplySettings; until
 * then setters only store their values and forces add up. Once body_ is set, setters store and
 * forward, while velocities are read from Box2D because the simulation does not update the stored
 * ones. Calls that make Box2D recompute the mass are followed by ApplyMass.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "world_internals.h"

namespace engine::physics {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->impl_->Forget(*this);
    }
}

void Rigidbody::OnAttached() {
    world_ = &screen().System<World>();
    world_->impl_->Add(*this);
}

void Rigidbody::SetBodyType(BodyType type) {
    if (type == type_) {
        return;
    }
    type_ = type;
    if (body_ != nullptr) {
        body_->b2->SetType(ToB2Type(type)); // ends its contacts: triggers hear the leave, then a fresh enter
        // SetType recomputes the mass from the shapes, so the set mass has to be put back.
        ApplyMass();
        world_->impl_->reports.Flush();
    }
}

Vec2 Rigidbody::velocity() const {
    return body_ != nullptr ? FromB2(body_->b2->GetLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_ != nullptr) {
        body_->b2->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody::angularVelocity() const {
    return body_ != nullptr ? body_->b2->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) {
        body_->b2->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->b2->SetGravityScale(scale);
        // A sleeping body is not simulated and would ignore the new scale until something else
        // woke it.
        body_->b2->SetAwake(true);
    }
}

void Rigidbody::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_ != nullptr) {
        body_->b2->SetLinearDamping(damping);
    }
}

void Rigidbody::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_ != nullptr) {
        body_->b2->SetAngularDamping(damping);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Warning("physics: the mass of \"" + object().name() + "\" must be a finite number > 0, got " +
                     std::to_string(mass) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_ != nullptr) {
        body_->b2->SetFixedRotation(fixed);
        // Box2D resets the mass data when the flag changes.
        ApplyMass();
    }
}

void Rigidbody::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_ != nullptr) {
        body_->b2->SetBullet(bullet);
    }
}

bool Rigidbody::IsSleeping() const {
    return body_ != nullptr && !body_->b2->IsAwake();
}

void Rigidbody::WakeUp() {
    if (body_ != nullptr) {
        body_->b2->SetAwake(true);
    }
}

void Rigidbody::AddForce(Vec2 force) {
    if (body_ != nullptr) {
        body_->b2->ApplyForceToCenter(ToB2(force), true);
    } else {
        pendingForce_ = pendingForce_ + force;
    }
}

void Rigidbody::AddImpulse(Vec2 impulse) {
    if (body_ != nullptr) {
        body_->b2->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    } else if (type_ == BodyType::Dynamic) {
        // With no body to push yet, the impulse becomes velocity through the present mass: (4, 0)
        // on a mass of 2 adds (2, 0).
        velocity_ = velocity_ + impulse * (1.0f / mass_);
    }
}

void Rigidbody::ApplySettings() {
    b2Body& body = *body_->b2;
    body.SetLinearVelocity(ToB2(velocity_));
    body.SetAngularVelocity(angularVelocity_ * kDegToRad);
    body.SetGravityScale(gravityScale_);
    body.SetLinearDamping(linearDamping_);
    body.SetAngularDamping(angularDamping_);
    body.SetFixedRotation(fixedRotation_);
    body.SetBullet(bullet_);
    // Has to follow SetFixedRotation, which may recompute the mass from the shapes.
    ApplyMass();
    if (pendingForce_ != Vec2{}) {
        body.ApplyForceToCenter(ToB2(pendingForce_), true);
        pendingForce_ = {};
    }
}

void Rigidbody::ApplyMass() {
    if (body_ == nullptr || type_ != BodyType::Dynamic) {
        return;
    }
    // Box2D's mass from the shapes (at density 1) gives the centre and the spread; scale it to the set mass.
    b2Body& body = *body_->b2;
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float centreDistance = b2Dot(data.center, data.center);
    const float centreInertia = (data.I - data.mass * centreDistance) * (mass_ / data.mass);
    // Box2D asserts a positive inertia about the centre; too small a one (a point) is none.
    data.I = centreInertia > 1e-4f * mass_ * centreDistance && centreInertia > 0
                 ? centreInertia + mass_ * centreDistance
                 : 0;
    data.mass = mass_;
    body.SetMassData(&data);
}

} // namespace engine::physics
