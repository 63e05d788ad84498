#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_pass.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine {

namespace tween {
class TweenManager;
}

/// The edges of the screen the device keeps for itself (notch, home bar), in pixels.
struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// Builds a screen's objects when it loads.
using ScreenBuilder = std::function<void(Screen& screen)>;

/// The frame loop and what outlives screens: time, clock, random, input, tweens and the screen table.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    /// The fake clock of a headless run, or nullptr.
    FakeClock* fakeClock() { return dynamic_cast<FakeClock*>(clock_.get()); }
    Random& random() { return random_; }
    Input& input() { return input_; }
    /// Made on first use; defined by engine/tween, which core does not depend on.
    tween::TweenManager& tweens();

    /// Screen size in pixels and the safe area inside it (top-left origin).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    ScreenInsets safeAreaInsets() const { return safeAreaInsets_; }
    void SetSafeAreaInsets(ScreenInsets insets) { safeAreaInsets_ = insets; }

    /// The explicit table of screens, found by name.
    void RegisterScreen(std::string name, ScreenBuilder builder);
    bool HasScreen(std::string_view name) const;
    /// Replaces the current screen at the end of the frame (at once when no frame runs yet). Every tween and delayed
    /// call goes with the old screen.
    void LoadScreen(std::string_view name);
    Screen* screen() { return screen_.get(); }
    const Screen* screen() const { return screen_.get(); }

    /// One whole frame (design: input and notices, physics, updates, tweens, late updates, removals, screen change).
    void Frame(double wallSeconds);
    /// True from a frame's start until its end, before the frame listeners.
    bool inFrame() const { return inFrame_; }
    /// Headless frames of 1/60 s.
    void RunFrames(int count, double seconds = 1.0 / 60.0);
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// App notices, delivered to every behaviour at the start of the next frame (pause before focus).
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool paused() const { return paused_; }
    /// The last focus notice delivered.
    bool focused() const { return focused_; }

    /// Called after every frame's end (the renderer draws, tools observe).
    void AddFrameListener(std::function<void()> listener) { frameListeners_.push_back(std::move(listener)); }
    /// Called as every frame begins, before anything of it runs.
    void AddFrameStartListener(std::function<void()> listener) { startListeners_.push_back(std::move(listener)); }

private:
    void DeliverNotices();
    void RunPhysics();
    void SwitchScreenIfAsked();
    void ClearTweens();

    std::unique_ptr<Clock> clock_;
    Time time_;
    Random random_;
    Input input_;
    // The tween manager once made (see tweens()).
    std::unique_ptr<FramePass> tweens_;
    Vec2 screenSize_{1242, 2688};
    ScreenInsets safeAreaInsets_{};
    std::map<std::string, ScreenBuilder, std::less<>> screens_;
    std::unique_ptr<Screen> screen_;
    std::string pendingScreen_;
    bool inFrame_ = false;
    bool switching_ = false;
    double fixedAccumulator_ = 0;
    struct Notice {
        bool isPause;
        bool value;
    };
    std::vector<Notice> notices_;
    bool paused_ = false;
    bool focused_ = true;
    // A deque: a listener that adds another keeps running from where it is.
    std::deque<std::function<void()>> frameListeners_;
    std::vector<std::function<void()>> startListeners_;
};

} // namespace engine
