/*
 * Plays small boards on a real engine and compares the enter, leave and collision lines that the
 * Recorders write. A test builds its pieces with Box and Ball, runs simulated time, then compares
 * the journal, where order counts too: the area's line comes before the ball's. The journal only
 * grows, so a test with several phases clears it between them. Where contacts with a floor would
 * add lines, TriggerReports drops the collisions.
 */
#include "physics_fixture.h"

namespace engine::physics {
namespace {

using PhysicsReports = PhysicsTest;

TEST_F(PhysicsReports, ball_falling_through_an_area_reports_one_enter_and_one_leave_to_both) {
    DisplayObject& area = Box("Area", {0, 0}, {2, 0.5f}, true);
    area.GetComponent<Recorder>()->SetEnabled(false); // reports reach disabled behaviours too
    // There is no floor, so the ball drops right through the area, which spans y -0.25 to 0.25,
    // and leaves it below.
    Ball("Ball", {0, 3});
    engine.RunSeconds(2);
    EXPECT_EQ(journal, (Journal{"Area enter Ball", "Ball enter Area", "Area leave Ball", "Ball leave Area"}));
}

TEST_F(PhysicsReports, ball_touching_the_floor_reports_a_collision_and_can_be_retired_there) {
    // Box gives a Recorder to trigger areas only, so a solid floor needs its own to report.
    Box("Floor", {0, -0.5f}, {10, 1}).AddComponent<Recorder>(journal);
    DisplayObject& ball = Ball("Ball", {0, 2});
    // Taken while the ball exists: after Destroy the reference must not be used, but the handle
    // can still tell whether the object lives.
    ObjectHandle handle = ball.handle();
    // Runs inside the ball's own collision report. Note has already written the line by then, so
    // destroying the ball here does not lose it.
    ball.GetComponent<Recorder>()->onCollision = [&ball](DisplayObject& other) {
        if (other.name() == "Floor") {
            ball.Destroy();
        }
    };
    engine.RunSeconds(2);
    EXPECT_EQ(journal, (Journal{"Floor collision Ball", "Ball collision Floor"}));
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(world().BodyCount(), 1); // the floor's
}

// One way to take an object out of an area. The label becomes the end of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct Removal {
    const char* label;
    const char* removed; // "Ball" or "Area"
    bool fromEnterHandler;
};

// PhysicsTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of it.
class PhysicsRemoval : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(PhysicsRemoval, removed_object_inside_an_area_gets_one_leave_and_nothing_after) {
    const Removal& removal = GetParam();
    Box("Floor", {0, -0.5f}, {10, 1});
    DisplayObject& area = Box("Area", {0, 0.5f}, {2, 1}, true);
    // The ball's lowest point is at y 1.25, above the area's top at y 1, so its enter comes during
    // the run and not at the start.
    DisplayObject& ball = Ball("Ball", {0, 1.5f});
    DisplayObject& removed = std::string(removal.removed) == "Ball" ? ball : area;
    if (removal.fromEnterHandler) {
        // The handler sits on the area and runs before the ball has had its own enter. In the area
        // case the area destroys itself here, yet both enters and both leaves must still arrive.
        area.GetComponent<Recorder>()->onEnter = [&removed](DisplayObject&) { removed.Destroy(); };
        engine.RunSeconds(1);
    } else {
        engine.RunSeconds(2); // the ball rests inside, asleep
        // Two lines mean the enters came and no leave yet, so the leaves checked below can only
        // follow from Destroy.
        ASSERT_EQ(TriggerReports().size(), 2u);
        removed.Destroy();
        engine.RunFrames(1);
    }
    EXPECT_EQ(TriggerReports(), (Journal{"Area enter Ball", "Ball enter Area", "Area leave Ball", "Ball leave Area"}));
    journal.clear();
    engine.RunSeconds(2);
    EXPECT_TRUE(TriggerReports().empty());
}

INSTANTIATE_TEST_SUITE_P(PhysicsReports, PhysicsRemoval,
                         ::testing::Values(Removal{"ball_resting", "Ball", false},
                                           Removal{"ball_from_enter_handler", "Ball", true},
                                           Removal{"area_with_ball_resting", "Area", false},
                                           Removal{"area_from_enter_handler", "Area", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsReports, hiding_gives_the_leave_at_once_and_showing_a_fresh_enter_at_the_next_step) {
    DisplayObject& ball = BallRestingInArea();
    DisplayObject& holder = screen().CreateObject("Holder");
    // With the ball under a parent, the loop can also hide it through the hierarchy, without
    // touching the ball itself.
    ball.SetParent(&holder);
    DisplayObject& area = *screen().Find("Area");

    for (DisplayObject* hidden : {&ball, &holder, &area}) {
        SCOPED_TRACE(hidden->name());
        hidden->SetActive(false);
        // Compared before a frame runs: the leaves must be written inside SetActive.
        EXPECT_EQ(TriggerReports(), (Journal{"Area leave Ball", "Ball leave Area"}));
        engine.RunSeconds(0.5);
        // Still the same two lines: staying hidden adds neither a second leave nor an enter.
        EXPECT_EQ(TriggerReports().size(), 2u);
        journal.clear();

        hidden->SetActive(true);
        EXPECT_TRUE(TriggerReports().empty());
        engine.RunFrames(2);
        EXPECT_EQ(TriggerReports(), (Journal{"Area enter Ball", "Ball enter Area"}));
        // Lets the ball come to rest again before the next object is hidden.
        engine.RunSeconds(2);
        journal.clear();
    }
}

TEST_F(PhysicsReports, handler_hiding_the_other_object_sees_its_leave_after_its_enter) {
    Box("Area", {0, 0}, {2, 0.5f}, true);
    DisplayObject& ball = Ball("Ball", {0, 3});
    // Only the area's enter is written when this hides the ball. Hiding normally writes the leaves
    // at once, but here they must wait until the ball has had its enter.
    screen().Find("Area")->GetComponent<Recorder>()->onEnter = [](DisplayObject& other) { other.SetActive(false); };
    engine.RunSeconds(2);
    EXPECT_EQ(journal, (Journal{"Area enter Ball", "Ball enter Area", "Area leave Ball", "Ball leave Area"}));
    EXPECT_FALSE(ball.GetComponent<Collider>()->inWorld());
}

TEST_F(PhysicsReports, moved_static_area_follows_its_object_onto_a_sleeping_ball) {
    DisplayObject& ball = BallRestingInArea();
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity().y, 0.0f);

    DisplayObject& area = *screen().Find("Area");
    // The area is 2 wide, so at x 5 it covers 4 to 6 and no longer reaches the ball at x 0. The
    // ball itself has not moved.
    area.SetPosition({5, 0.5f, 0});
    engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"Area leave Ball", "Ball leave Area"}));
    journal.clear();
    area.SetPosition({0, 0.5f, 0});
    engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"Area enter Ball", "Ball enter Area"}));
}

TEST_F(PhysicsReports, area_scaled_in_place_keeps_its_contacts_and_scaled_to_nothing_leaves_quietly) {
    BallRestingInArea();
    DisplayObject& area = *screen().Find("Area");
    LogCapture log;
    // At 1.5 times its size the area spans y -0.25 to 1.25 and still holds the ball, so neither a
    // leave nor a fresh enter may appear.
    area.SetLocalScale({1.5f, 1.5f, 1});
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    area.SetLocalScale({0, 0, 1}); // a pop-out tween's end
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"Area leave Ball", "Ball leave Area"}));
    journal.clear();
    area.SetLocalScale({1, 1, 1});
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"Area enter Ball", "Ball enter Area"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PhysicsReports, line_collider_reports_once_for_a_ball_rolling_across_its_segments) {
    DisplayObject& floor = screen().CreateObject("Floor");
    // Two segments meet at x 0. The ball starts 0.05 above the line at x -1 and rolls over that
    // joint, which must not count as a second collision.
    floor.AddComponent<EdgeCollider>(std::vector<Vec2>{{-3, 0}, {0, 0}, {3, 0}});
    DisplayObject& ball = Ball("Ball", {-1, 0.3f});
    ball.GetComponent<Rigidbody>()->SetVelocity({3, 0});
    engine.RunSeconds(1);
    // Past x 0.5 the ball, with radius 0.25, is wholly over the second segment, so the joint was
    // really crossed.
    EXPECT_GT(ball.position().x, 0.5f);
    EXPECT_EQ(journal, (Journal{"Ball collision Floor"}));
}

TEST_F(PhysicsReports, screen_change_takes_the_world_down_without_reports) {
    BallRestingInArea();
    // A compound body too: a Rigidbody whose circle sits on a child, resting in the area beside the ball.
    DisplayObject& parent = screen().CreateObject("Pair");
    // The circle covers x 0.4 to 0.8: inside the area, which ends at x 1, and clear of the ball,
    // which ends at 0.25.
    parent.SetPosition({0.6f, 0.5f, 0});
    parent.AddComponent<Rigidbody>();
    screen().CreateObject("Half", &parent).AddComponent<CircleCollider>(0.2f);
    engine.RunSeconds(1);
    journal.clear();
    engine.RegisterScreen("Next", [](Screen&) {});
    engine.LoadScreen("Next");
    engine.RunFrames(2);
    // Both bodies were still inside the area when the screen changed. Unlike Destroy, taking down
    // the whole screen writes no leaves.
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace engine::physics
