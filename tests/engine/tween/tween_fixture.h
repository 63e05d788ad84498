#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

/// A real engine on a fake clock with one empty screen. Frames last 1/64 s, exact in binary, so times on the
/// timelines land on whole frames and positions add up without rounding.
class TweenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    TweenTest() : engine_(std::make_unique<FakeClock>()) {
        engine_.RegisterScreen("Test", [](Screen&) {});
        engine_.LoadScreen("Test");
    }

    TweenManager& tweens() { return engine_.tweens(); }
    DisplayObject& Object(std::string name = "Object") { return engine_.screen()->CreateObject(std::move(name)); }

    void Frames(int count) { engine_.RunFrames(count, kFrame); }
    /// Runs whole frames up to `seconds` of wall time from now.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    /// Wall time since the fixture started.
    double now() { return static_cast<double>(engine_.time().frameCount) * kFrame; }

    /// A callback that notes its name and the time it ran at.
    Callback Note(std::string name) {
        return [this, name = std::move(name)] { notes_.emplace_back(name, now()); };
    }
    std::vector<std::string> NoteNames() const {
        std::vector<std::string> names;
        for (const auto& note : notes_) {
            names.push_back(note.first);
        }
        return names;
    }

    Engine engine_;
    std::vector<std::pair<std::string, double>> notes_;
};

} // namespace engine::tween
