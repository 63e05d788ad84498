#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

// An engine on a fake clock showing one screen made by the test.
class UiTest : public ::testing::Test {
protected:
    UiTest() : engine(std::make_unique<engine::FakeClock>()) { engine.SetScreenSize({1242, 2688}); }

    engine::Screen& Show(std::function<void(engine::Screen&)> build) {
        engine.RegisterScreen("Test", std::move(build));
        engine.LoadScreen("Test");
        return *engine.screen();
    }

    // A finger down and up on a screen point within one frame.
    void Tap(engine::Vec2 point) {
        engine.input().QueuePointer(point, true);
        engine.input().QueuePointer(point, false);
        engine.RunFrames(1);
    }

    engine::Engine engine;
};
