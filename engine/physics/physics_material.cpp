/*
 * Checks friction and bounciness before storing them and pushes each accepted change to the
 * colliders in users_.
 */
#include "engine/physics/physics_material.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine::physics {

namespace {

bool Acceptable(float value, const char* what) {
    // isfinite turns away NaN and both infinities; zero passes.
    if (std::isfinite(value) && value >= 0) {
        return true;
    }
    Log::Warning(std::string("physics material: ") + what + " must be a finite number >= 0, got " +
                 std::to_string(value) + "; kept the previous value");
    return false;
}

} // namespace

// The setters run over the defaults, so a refused argument leaves its default: (-1, 0.5) gives
// friction 0.4 and bounciness 0.5.
PhysicsMaterial::PhysicsMaterial(float friction, float bounciness) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

void PhysicsMaterial::SetFriction(float friction) {
    if (Acceptable(friction, "friction")) {
        friction_ = friction;
        Refresh();
    }
}

void PhysicsMaterial::SetBounciness(float bounciness) {
    if (Acceptable(bounciness, "bounciness")) {
        bounciness_ = bounciness;
        Refresh();
    }
}

// users_ holds plain pointers, so a collider must be off the list before it is destroyed.
void PhysicsMaterial::Refresh() const {
    for (const Collider* user : users_) {
        user->ApplyMaterial();
    }
}

} // namespace engine::physics
