#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace engine::physics {

/// Writes every physics report its object gets as "<object> enter|leave|collision <other>", and can act on them.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

    std::function<void(DisplayObject& other)> onEnter;
    std::function<void(DisplayObject& other)> onCollision;

    void OnTriggerEnter(DisplayObject& other) override {
        Note("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(DisplayObject& other) override { Note("leave", other); }
    void OnCollisionEnter(DisplayObject& other) override {
        Note("collision", other);
        if (onCollision) {
            onCollision(other);
        }
    }

private:
    void Note(const char* what, DisplayObject& other) {
        journal_.push_back(object().name() + " " + what + " " + other.name());
    }
    std::vector<std::string>& journal_;
};

/// A real engine running one empty screen, and builders for the usual pieces of a board. Balls and trigger areas
/// write their reports to the journal.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : engine(std::make_unique<FakeClock>()) {
        engine.RegisterScreen("Board", [](Screen&) {});
        engine.LoadScreen("Board");
    }

    Screen& screen() { return *engine.screen(); }
    World& world() { return screen().System<World>(); }

    DisplayObject& Ball(std::string name, Vec2 at, float radius = 0.25f, DisplayObject* parent = nullptr) {
        DisplayObject& ball = screen().CreateObject(std::move(name), parent);
        ball.SetPosition({at.x, at.y, 0});
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<CircleCollider>(radius);
        ball.AddComponent<Recorder>(journal);
        return ball;
    }

    DisplayObject& Box(std::string name, Vec2 at, Vec2 size, bool isTrigger = false) {
        DisplayObject& box = screen().CreateObject(std::move(name));
        box.SetPosition({at.x, at.y, 0});
        box.AddComponent<BoxCollider>(size).SetTrigger(isTrigger);
        if (isTrigger) {
            box.AddComponent<Recorder>(journal);
        }
        return box;
    }

    /// A floor with a trigger area on it, and a ball come to rest (asleep) inside the area.
    DisplayObject& BallRestingInArea() {
        Box("Floor", {0, -0.5f}, {10, 1});
        Box("Area", {0, 0.5f}, {2, 1}, true);
        DisplayObject& ball = Ball("Ball", {0, 0.25f});
        engine.RunSeconds(2);
        journal.clear();
        return ball;
    }

    /// The journal without the collision reports.
    std::vector<std::string> TriggerReports() const {
        std::vector<std::string> reports;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(reports),
                     [](const std::string& line) { return line.find(" collision ") == std::string::npos; });
        return reports;
    }

    std::vector<std::string> journal; // outlives the engine, whose screen still reports while it goes
    Engine engine;
};

using Journal = std::vector<std::string>;

} // namespace engine::physics
