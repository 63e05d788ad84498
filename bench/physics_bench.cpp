// One physics step of a full portrait board (60 cones with trigger areas, 6 bucket triggers, walls, a floor and
// 200 balls), through our layer and with bare Box2D on the same board, and the ratio of the two (target: at most 1.3).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace {

using engine::Vec2;
using namespace engine::physics;

// Both boards advance by this same step of 0.02 s, so 50 steps make one simulated second.
constexpr float kStep = 0.02f;
// 25 steps are 0.5 s of fall, about 1.2 units from rest under 9.81. The lowest balls start near y
// 8.5 and the top cones end at 7.3, so timing starts about when the first contacts do.
constexpr int kWarmUpSteps = 25;
constexpr int kTimedSteps = 100;
constexpr float kBallRadius = 0.1f;
constexpr float kBallFriction = 0.4f;
constexpr float kBallBounciness = 0.4f;
constexpr float kConeAreaRadius = 0.3f;
// The origin is the middle of the base, so a cone placed at y 2 reaches up to 2.3, and its round
// area is centred on the base.
const std::vector<Vec2> kConeOutline{{-0.15f, 0}, {0.15f, 0}, {0, 0.3f}};

// The size is the full width and height, not half of it as Box2D wants.
struct Wall {
    Vec2 centre;
    Vec2 size;
    bool isTrigger;
};

struct Board {
    std::vector<Vec2> cones;
    std::vector<Wall> boxes; // walls, floor, buckets
    std::vector<Vec2> balls;
};

// A board 6 wide and 12 tall: cones in staggered rows, buckets over the floor, balls spread over the top half.
const Board& TheBoard() {
    // Built once and then shared, so both boards get the same numbers.
    static const Board board = [] {
        Board b;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 10; ++column) {
                // Even rows run from x -2.7 to 2.7, odd rows from -2.4 to 3.0.
                const float stagger = row % 2 == 0 ? 0 : 0.3f;
                b.cones.push_back({-2.7f + 0.6f * static_cast<float>(column) + stagger, 2 + static_cast<float>(row)});
            }
        }
        // The walls' inner faces are at x -3 and 3, and they reach y 13, above the highest ball at
        // about 11.55.
        b.boxes.push_back({{-3.1f, 6}, {0.2f, 14}, false});
        b.boxes.push_back({{3.1f, 6}, {0.2f, 14}, false});
        // Must stay the third box: LayerBoard names index 2 "Floor". Its top is at y 0, where the
        // buckets begin.
        b.boxes.push_back({{0, -0.1f}, {6.4f, 0.2f}, false});
        for (int bucket = 0; bucket < 6; ++bucket) {
            b.boxes.push_back({{-2.5f + static_cast<float>(bucket), 0.25f}, {0.9f, 0.5f}, true});
        }
        // The fixed seed gives every run the same balls, which keeps results comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
        for (int i = 0; i < 200; ++i) {
            // Nineteen balls to a row: ball 199 is in column 9 of row 10. Neighbours are 0.3 apart
            // and jitter takes at most 0.1 of that, which leaves two radii, so no balls start out
            // overlapping.
            b.balls.push_back({-2.7f + 0.3f * static_cast<float>(i % 19) + jitter(random),
                               8.5f + 0.3f * static_cast<float>(i / 19) + jitter(random)});
        }
        return b;
    }();
    return board;
}

// What the game's cones and buckets do with their reports, in the small: count.
class Counter : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::DisplayObject&) override { ++entered; }
    void OnTriggerExit(engine::DisplayObject&) override { ++left; }
    int entered = 0;
    int left = 0;
};

class LayerBoard {
public:
    // The screen has to be loaded before it can be fetched and filled; its builder is empty
    // because the objects are created here.
    LayerBoard() : engine_(std::make_unique<engine::FakeClock>()) {
        engine_.RegisterScreen("Board", [](engine::Screen&) {});
        engine_.LoadScreen("Board");
        engine::Screen& screen = *engine_.screen();
        const Board& board = TheBoard();
        engine::DisplayObject& root = screen.CreateObject("Board");
        for (size_t i = 0; i < board.cones.size(); ++i) {
            engine::DisplayObject& cone = screen.CreateObject("Cone " + std::to_string(i), &root);
            cone.SetPosition({board.cones[i].x, board.cones[i].y, 0});
            cone.AddComponent<PolygonCollider>(kConeOutline);
            engine::DisplayObject& area = screen.CreateObject("Area", &cone);
            area.AddComponent<CircleCollider>(kConeAreaRadius).SetTrigger(true);
            area.AddComponent<Counter>();
        }
        for (size_t i = 0; i < board.boxes.size(); ++i) {
            const Wall& wall = board.boxes[i];
            engine::DisplayObject& box = screen.CreateObject(i == 2 ? "Floor" : "Box", &root);
            box.SetPosition({wall.centre.x, wall.centre.y, 0});
            box.AddComponent<BoxCollider>(wall.size).SetTrigger(wall.isTrigger);
            if (wall.isTrigger) {
                box.AddComponent<Counter>();
            }
        }
        auto material = std::make_shared<PhysicsMaterial>(kBallFriction, kBallBounciness);
        for (Vec2 at : board.balls) {
            engine::DisplayObject& ball = screen.CreateObject("Ball(Clone)");
            ball.SetPosition({at.x, at.y, 0});
            ball.AddComponent<Rigidbody>();
            ball.AddComponent<CircleCollider>(kBallRadius).SetSharedMaterial(material);
        }
        // Borrowed from the loaded screen. No other screen is loaded afterwards, so the pointer
        // stays good for Step().
        world_ = &screen.System<World>();
    }

    // Steps the physics world directly, not a whole engine frame, so only the layer's physics work
    // is measured.
    void Step() { world_->FixedStep(kStep); }

private:
    engine::Engine engine_;
    World* world_ = nullptr;
};

// The same shapes and materials without objects or a contact listener, so the ratio includes what
// the layer spends on reporting triggers.
class BareBoard {
public:
    BareBoard() : world_(b2Vec2(0, -9.81f)) {
        const Board& board = TheBoard();
        b2PolygonShape cone;
        std::vector<b2Vec2> corners;
        for (Vec2 corner : kConeOutline) {
            corners.push_back({corner.x, corner.y});
        }
        cone.Set(corners.data(), static_cast<int32>(corners.size()));
        b2CircleShape area;
        area.m_radius = kConeAreaRadius;
        // CreateFixture clones the shape, so one local shape can serve all the cones and go out of
        // scope afterwards.
        for (Vec2 at : board.cones) {
            AddStatic(at, cone, false);
            AddStatic(at, area, true);
        }
        for (const Wall& wall : board.boxes) {
            b2PolygonShape box;
            // SetAsBox takes half extents: the floor's 6.4 by 0.2 becomes 3.2 and 0.1.
            box.SetAsBox(wall.size.x / 2, wall.size.y / 2);
            AddStatic(wall.centre, box, wall.isTrigger);
        }
        b2CircleShape ball;
        ball.m_radius = kBallRadius;
        for (Vec2 at : board.balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {at.x, at.y};
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &ball;
            fixture.density = 1;
            fixture.friction = kBallFriction;
            fixture.restitution = kBallBounciness;
            body->CreateFixture(&fixture);
            // Gives each ball mass 1 whatever its radius. Density 1 yields a mass of about 0.0314;
            // dividing the inertia by it leaves 0.005, that of a disc of mass 1. The division must
            // come before the mass is overwritten, and all of it after CreateFixture, which
            // recomputes the mass.
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I /= mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
        }
    }

    void Step() { world_.Step(kStep, World::kVelocityIterations, World::kPositionIterations); }

private:
    void AddStatic(Vec2 at, const b2Shape& shape, bool isSensor) {
        // A body definition is static by default, so only the position is needed.
        b2BodyDef def;
        def.position = {at.x, at.y};
        b2Body* body = world_.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = isSensor;
        // Equal to the balls' friction, so Box2D's mixing, the root of the product, gives 0.4
        // again.
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }

    b2World world_;
};

// Builds a fresh board, lets the balls get going, then times steps of their fall through the cones: seconds per step.
template <typename Board> double SecondsPerStep() {
    // Here Board is the template parameter, which hides the struct of that name.
    Board board;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        board.Step();
    }
    // Building and warming up are already over, so neither counts.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedSteps; ++i) {
        board.Step();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kTimedSteps;
}

// Both boards in turn in every iteration, so a busy machine slows them alike and the ratio stays fair. The Time column
// is our layer's step; the CPU column is a whole iteration, both boards and their building included.
void PhysicsStep(benchmark::State& state) {
    double layer = 0;
    double bare = 0;
    for (auto _ : state) {
        const double layerStep = SecondsPerStep<LayerBoard>();
        layer += layerStep;
        bare += SecondsPerStep<BareBoard>();
        // Manual timing needs this in every iteration.
        state.SetIterationTime(layerStep);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["layer_us"] = layer / iterations * 1e6;
    state.counters["bare_box2d_us"] = bare / iterations * 1e6;
    // A ratio of the sums, not a mean of ratios, so one odd iteration weighs little.
    state.counters["ratio"] = layer / bare; // target: at most 1.3
}

// The count is fixed because the library would otherwise choose it from the manual time, one short
// step, while each iteration really runs 250 steps and builds two boards.
BENCHMARK(PhysicsStep)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
