#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/screen.h"

namespace engine::physics {

class Collider;
class Rigidbody;

/// The 2D physics world of one screen (`screen.System<World>()`). Each fixed step it takes in colliders added or
/// shown since the last one, follows objects that code has moved, steps the simulation, writes moving bodies back to
/// their objects and then tells the behaviours of both objects about trigger enters and leaves and solid collisions.
///
/// Hiding or removing an object takes its colliders out at once; every trigger they were in gets its leave report
/// then. Shown again, they join at the next step with fresh enter reports.
class World : public ScreenSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit World(Screen& screen);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// (0, -9.81) until the board sets its own.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Continuous collision of moving bodies against static ones, on by default. A world whose bodies never move
    /// further than their own size in a step can switch it off: it is costly while bodies start out overlapping.
    bool continuousPhysics() const;
    void SetContinuousPhysics(bool continuous);
    /// Bodies in the simulation (one per Rigidbody, one per object with static colliders).
    int BodyCount() const;

    void FixedStep(float seconds) override;
    void OnActiveChanged(DisplayObject& object, bool active) override;
    void OnRemoving(DisplayObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::physics
