/*
 * Checks that changes to a shared PhysicsMaterial reach contacts that already exist, and that bad
 * values are refused. For bounciness, a ball already at rest is compared with one whose contact
 * starts after the change; for friction, a crate is watched while it slides.
 */
#include <algorithm>
#include <limits>

#include "physics_fixture.h"

namespace engine::physics {
namespace {

using PhysicsMaterials = PhysicsTest;

// Upward speed after the ball's next impact over its downward speed before it, frame by frame as the game sees it.
float ReboundRatio(Engine& engine, const Rigidbody& ball) {
    // The ball must already be moving down when this is called, or the ratio has no sensible
    // divisor.
    float down = -ball.velocity().y;
    float up = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrames(1);
        const float vy = ball.velocity().y;
        // Once the ball has gone up the downward speed is fixed, so later falls do not count.
        if (up == 0 && vy < 0) {
            down = std::max(down, -vy);
        }
        up = std::max(up, vy);
    }
    return up / down;
}

TEST_F(PhysicsMaterials, bounciness_write_reaches_a_ball_already_resting_on_a_peg) {
    auto material = std::make_shared<PhysicsMaterial>(0.4f, 0.0f);
    Box("Peg", {0, -0.5f}, {1, 1});
    DisplayObject& resting = Ball("Resting", {0, 0.25f});
    resting.GetComponent<Collider>()->SetSharedMaterial(material);
    engine.RunSeconds(2);
    // The contact has to be old and the ball asleep, or the write would not be tested on a settled
    // pair.
    ASSERT_TRUE(resting.GetComponent<Rigidbody>()->IsSleeping());

    material->SetBounciness(0.9f);
    Rigidbody& restingBody = *resting.GetComponent<Rigidbody>();
    restingBody.SetVelocity({0, -4});
    const float restingRatio = ReboundRatio(engine, restingBody);

    // The same material on a ball whose contact begins after the write.
    Box("OtherPeg", {3, -0.5f}, {1, 1});
    DisplayObject& fresh = Ball("Fresh", {3, 0.6f});
    fresh.GetComponent<Collider>()->SetSharedMaterial(material);
    Rigidbody& freshBody = *fresh.GetComponent<Rigidbody>();
    freshBody.SetVelocity({0, -4});
    const float freshRatio = ReboundRatio(engine, freshBody);

    // Shows that 0.9 is in force and not the former 0.4; the next check holds the resting ball to
    // the same rebound.
    EXPECT_GT(freshRatio, 0.75f);
    EXPECT_NEAR(restingRatio, freshRatio, 0.1f);
}

TEST_F(PhysicsMaterials, friction_write_reaches_a_crate_already_sliding) {
    auto material = std::make_shared<PhysicsMaterial>(0.4f, 0.0f);
    Box("Floor", {0, -0.5f}, {40, 1});
    DisplayObject& crate = screen().CreateObject("Crate");
    crate.SetPosition({-5, 0.25f, 0});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    // Keeps friction from tipping the crate, so it can only slide.
    body.SetFixedRotation(true);
    crate.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f}).SetSharedMaterial(material);
    body.SetVelocity({4, 0});
    engine.RunSeconds(0.2);
    const float before = body.velocity().x;
    ASSERT_LT(before, 4.0f); // friction 0.4 slows it down

    material->SetFriction(0);
    engine.RunSeconds(0.5);
    // With no friction left the speed must hold at the value it had just before the write.
    EXPECT_NEAR(body.velocity().x, before, 0.02f);
}

TEST_F(PhysicsMaterials, bad_values_are_refused_with_a_warning) {
    LogCapture log;
    PhysicsMaterial material(0.4f, 0.5f);
    material.SetFriction(-1);
    material.SetBounciness(std::numeric_limits<float>::quiet_NaN());
    // Both refused writes leave the constructor's values in place and log one warning each.
    EXPECT_EQ(material.friction(), 0.4f);
    EXPECT_EQ(material.bounciness(), 0.5f);
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace engine::physics
