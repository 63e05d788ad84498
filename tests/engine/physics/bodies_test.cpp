/*
 * Runs a real engine with rigidbodies and colliders on its screen and checks what the objects and
 * the physics world show afterwards. Tests place their pieces, let the engine run for frames or
 * seconds, then read positions, velocities, sleep or the body count; moves and shape changes only
 * show in the checks after such a run. Two parameterised suites repeat one test body, over the
 * order in which components are added and over shapes that cannot be used.
 */
#include <limits>

#include "physics_fixture.h"

namespace engine::physics {
namespace {

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, dynamic_body_writes_its_fall_and_turn_to_its_object) {
    DisplayObject& group = screen().CreateObject("Balls");
    group.SetPosition({10, 0, 0});
    DisplayObject& ball = Ball("Ball", {10, 5}, 0.25f, &group);
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    // The turn is checked to 0.01 degrees after one second at 90 degrees a second, so any damping
    // left on would fail it.
    body.SetAngularDamping(0);
    body.SetAngularVelocity(90);
    engine.RunSeconds(1); // 50 steps of 0.02 s

    // Box2D integrates velocity first: after n steps the fall is g dt^2 n (n + 1) / 2.
    const float fall = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    EXPECT_NEAR(ball.position().x, 10, 1e-4);
    EXPECT_NEAR(ball.position().y, 5 - fall, 1e-3);
    // The ball was placed at x 10 in the world, under a group that itself stands at x 10, so its
    // local x is 0. Writing the body's world position as a local one would show here as 10.
    EXPECT_NEAR(ball.localPosition().x, 0, 1e-4);
    EXPECT_NEAR(ball.rotation(), 90, 0.01);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3);
}

TEST_F(PhysicsBodies, object_moved_by_code_takes_its_sleeping_body_along) {
    DisplayObject& ball = BallRestingInArea();
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    // The object's new place has to win over the body's old one, and the body has to wake. Were
    // the old place written back, x would return to 0; were the body still asleep, y would stay at
    // 2 and the velocity at 0.
    ball.SetPosition({3, 2, 0});
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(ball.position().x, 3);
    EXPECT_LT(ball.position().y, 2);
    EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().y, 0);
}

// Two pegs change size in the same step: the ball resting on the one that shrinks away from under it is woken by
// the peg's box before the change, the ball beside the one that grows into it by the box after; a ball between
// them, which neither box meets, sleeps on.
TEST_F(PhysicsBodies, shapes_changing_size_in_one_step_wake_the_sleeping_balls_each_box_meets) {
    Box("Floor", {0, -0.5f}, {20, 1});
    DisplayObject& shrinking = Box("Shrinking", {-4, 0.5f}, {1, 1});
    DisplayObject& growing = Box("Growing", {4, 0.5f}, {1, 1});
    DisplayObject& onShrinking = Ball("OnShrinking", {-4, 1.25f});
    // The ball's left edge is at 4.8 and the peg's right edge at 4.5, so they do not touch and the
    // ball can fall asleep. Doubled in width, the peg reaches to 5.0 and overlaps the ball by 0.2.
    DisplayObject& besideGrowing = Ball("BesideGrowing", {5.05f, 0.25f});
    DisplayObject& between = Ball("Between", {0, 0.25f});
    engine.RunSeconds(2);
    for (const DisplayObject* ball : {&onShrinking, &besideGrowing, &between}) {
        // Each ball has to be asleep first, or finding it awake later would prove nothing.
        ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping()) << ball->name();
    }

    // A peg scales about its centre at y 0.5, so half the height puts its top at 0.75 instead of
    // 1. The ball above then touches nothing, and only a wake-up makes it fall.
    shrinking.SetLocalScale({1, 0.5f, 1});
    growing.SetLocalScale({2, 1, 1});
    engine.RunFrames(2); // one physics step
    EXPECT_FALSE(onShrinking.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(besideGrowing.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(between.GetComponent<Rigidbody>()->IsSleeping());
    engine.RunSeconds(1);
    EXPECT_NEAR(onShrinking.position().y, 0.75f + 0.25f, 0.02f) << "fell onto the shrunk peg";
    EXPECT_GT(besideGrowing.position().x, 5.0f + 0.25f - 0.02f) << "pushed out of the grown peg";
}

TEST_F(PhysicsBodies, time_scale_zero_freezes_bodies_with_their_velocity) {
    DisplayObject& ball = Ball("Ball", {0, 5});
    engine.RunSeconds(0.5);
    const Vec3 position = ball.position();
    const Vec2 velocity = ball.GetComponent<Rigidbody>()->velocity();
    // The ball must really be falling here, since a resting one would pass the frozen checks below
    // at any time scale.
    ASSERT_LT(velocity.y, -1);

    engine.time().timeScale = 0;
    engine.RunSeconds(1);
    EXPECT_EQ(ball.position(), position);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->velocity(), velocity);

    engine.time().timeScale = 1;
    engine.RunFrames(2);
    // One step is enough to move it down, as it goes on with the velocity it kept.
    EXPECT_LT(ball.position().y, position.y);
}

TEST_F(PhysicsBodies, kinematic_body_moves_by_its_velocity_alone) {
    DisplayObject& sweeper = screen().CreateObject("Sweeper");
    Rigidbody& body = sweeper.AddComponent<Rigidbody>();
    body.SetBodyType(BodyType::Kinematic);
    body.SetVelocity({1, 0});
    sweeper.AddComponent<BoxCollider>(Vec2{0.2f, 2});
    engine.RunSeconds(1);
    EXPECT_NEAR(sweeper.position().x, 1, 1e-4);
    // Compared exactly: even one step of gravity would move y off 0.
    EXPECT_EQ(sweeper.position().y, 0);
}

TEST_F(PhysicsBodies, impulse_changes_velocity_by_impulse_over_mass_before_and_after_joining) {
    DisplayObject& puck = screen().CreateObject("Puck");
    Rigidbody& body = puck.AddComponent<Rigidbody>();
    puck.AddComponent<CircleCollider>(0.5f);
    body.SetGravityScale(0);
    // With a mass of 2 each impulse of 1 adds 0.5, so x goes from 0 to 0.5 and then to 1.0. A mass
    // worked out from the circle on joining would spoil the second sum.
    body.SetMass(2);
    body.AddImpulse({1, 0});
    EXPECT_FLOAT_EQ(body.velocity().x, 0.5f);
    engine.RunFrames(2);
    body.AddImpulse({1, 0});
    EXPECT_FLOAT_EQ(body.velocity().x, 1.0f);
}

// When the Rigidbody arrives relative to the collider: before it, straight after it, or once the
// collider has been through a physics step without one.
enum class Order { RigidbodyFirst, ColliderFirst, RigidbodyAfterAStep };

class PhysicsComponentOrder : public PhysicsTest, public ::testing::WithParamInterface<Order> {};

TEST_P(PhysicsComponentOrder, collider_moves_with_the_rigidbody_on_its_object_or_a_parent) {
    // A scaled parent carries the body; its child carries the circle, off the parent's centre.
    DisplayObject& parent = screen().CreateObject("Parent");
    parent.SetPosition({0, 2, 0});
    parent.SetLocalScale({2, 2, 1});
    DisplayObject& child = screen().CreateObject("Child", &parent);
    // Half a unit in a parent scaled by 2 puts the circle at x 1 in the world, level with the
    // parent at y 2.
    child.SetLocalPosition({0.5f, 0, 0});
    Box("Floor", {0, -0.5f}, {10, 1});
    if (GetParam() == Order::RigidbodyFirst) {
        parent.AddComponent<Rigidbody>();
    }
    child.AddComponent<CircleCollider>(0.25f);
    if (GetParam() == Order::RigidbodyAfterAStep) {
        engine.RunFrames(2);
        // A collider with no Rigidbody on its object or parent does not fall.
        EXPECT_EQ(parent.position().y, 2);
    }
    if (GetParam() != Order::RigidbodyFirst) {
        parent.AddComponent<Rigidbody>();
    }
    engine.RunSeconds(3);
    EXPECT_NEAR(child.position().y, 0.5f, 0.02f); // radius 0.25 scaled by 2
    EXPECT_NEAR(child.position().x, 1, 1e-3);
    // One body for the floor and one for the parent with its circle. A body left over from the
    // time before the Rigidbody came would raise the count.
    EXPECT_EQ(world().BodyCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(PhysicsBodies, PhysicsComponentOrder,
                         ::testing::Values(Order::RigidbodyFirst, Order::ColliderFirst, Order::RigidbodyAfterAStep));

// One case of the suite. The label becomes part of the test's name, so it must be unique and made
// only of letters, digits and underscores.
struct BadShape {
    const char* label;
    std::function<void(DisplayObject&)> add;
};

class PhysicsBadShapes : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(PhysicsBadShapes, unusable_shape_stays_out_with_one_message) {
    LogCapture log;
    DisplayObject& object = screen().CreateObject("Odd");
    GetParam().add(object);
    // Half a second is 25 steps, so a message repeated at every step would fail the count of one.
    engine.RunSeconds(0.5);
    EXPECT_FALSE(object.GetComponent<Collider>()->inWorld());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("\"Odd\""), std::string::npos) << log.lines().front();
    EXPECT_EQ(world().BodyCount(), 0);
}

// Every ordered comparison with NaN is false, so a test like "radius <= 0" alone would let it
// through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    PhysicsBodies, PhysicsBadShapes,
    ::testing::Values(BadShape{"polygon_in_a_line",
                               [](DisplayObject& o) {
                                   // Three corners are enough in number, but these lie on one line
                                   // and enclose no area.
                                   o.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
                               }},
                      BadShape{"polygon_of_two_corners",
                               [](DisplayObject& o) {
                                   o.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}});
                               }},
                      BadShape{"polygon_of_nine_corners",
                               [](DisplayObject& o) {
                                   std::vector<Vec2> corners;
                                   for (int i = 0; i < 9; ++i) {
                                       // The last angle is 5.6, short of a full turn, so the
                                       // corners go round the unit circle once and form a convex
                                       // shape. Only their number is wrong: Box2D takes at most
                                       // eight.
                                       corners.push_back({std::cos(0.7f * i), std::sin(0.7f * i)});
                                   }
                                   o.AddComponent<PolygonCollider>(corners);
                               }},
                      BadShape{"line_of_one_point",
                               [](DisplayObject& o) {
                                   o.AddComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}});
                               }},
                      BadShape{"circle_of_no_number", [](DisplayObject& o) { o.AddComponent<CircleCollider>(kNaN); }},
                      BadShape{"box_of_no_width",
                               [](DisplayObject& o) {
                                   o.AddComponent<BoxCollider>(Vec2{0, 1}).SetOffset({1, 1});
                               }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsBodies, shape_made_usable_joins_the_world) {
    LogCapture log;
    DisplayObject& object = screen().CreateObject("Odd");
    auto& polygon = object.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    // Long enough for at least one step, so the flat polygon has been turned down before its
    // points change. SetPoints must then have the shape tried again.
    engine.RunFrames(3);
    polygon.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    engine.RunFrames(2);
    EXPECT_TRUE(polygon.inWorld());
}

} // namespace
} // namespace engine::physics
