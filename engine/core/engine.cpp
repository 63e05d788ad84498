#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

Engine::~Engine() {
    ClearTweens();
    screen_.reset();
}

void Engine::ClearTweens() {
    if (tweens_) {
        tweens_->Clear();
    }
}

void Engine::RegisterScreen(std::string name, ScreenBuilder builder) {
    screens_[std::move(name)] = std::move(builder);
}

bool Engine::HasScreen(std::string_view name) const {
    return screens_.find(name) != screens_.end();
}

void Engine::LoadScreen(std::string_view name) {
    if (!HasScreen(name)) {
        Log::Error("no screen named " + std::string(name));
        return;
    }
    pendingScreen_ = std::string(name);
    // Asked while a screen is being replaced (an Awake in the builder, an OnDestroy of the old screen): the screen
    // under construction stays until the end of the next frame.
    if (!inFrame_ && !switching_) {
        SwitchScreenIfAsked();
    }
}

void Engine::NotifyPause(bool paused) {
    notices_.push_back({true, paused});
}
void Engine::NotifyFocus(bool focused) {
    notices_.push_back({false, focused});
}

void Engine::DeliverNotices() {
    // Pause notices go before focus notices of the same moment.
    std::stable_sort(notices_.begin(), notices_.end(),
                     [](const Notice& a, const Notice& b) { return a.isPause && !b.isPause; });
    std::vector<Notice> notices = std::move(notices_);
    notices_.clear();
    for (const Notice& notice : notices) {
        (notice.isPause ? paused_ : focused_) = notice.value;
        if (!screen_) {
            continue;
        }
        screen_->ForEachBehaviour([&notice](Behaviour& behaviour) {
            if (behaviour.isActiveAndEnabled()) {
                notice.isPause ? behaviour.OnApplicationPause(notice.value)
                               : behaviour.OnApplicationFocus(notice.value);
            }
        });
    }
}

void Engine::RunPhysics() {
    if (time_.deltaTime <= 0) {
        return;
    }
    fixedAccumulator_ += time_.deltaTime;
    // At most one maximum frame step of simulated time per frame.
    fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(time_.maximumDeltaTime));
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        if (!screen_) {
            continue;
        }
        for (size_t i = 0; i < screen_->systems().size(); ++i) {
            screen_->systems()[i]->FixedStep(time_.fixedDeltaTime);
        }
    }
}

void Engine::SwitchScreenIfAsked() {
    if (pendingScreen_.empty()) {
        return;
    }
    switching_ = true;
    const std::string name = std::move(pendingScreen_);
    pendingScreen_.clear();
    ClearTweens();
    screen_.reset();
    // Tweens and delayed calls started by the old screen's OnDestroy would outlive what they capture.
    ClearTweens();
    fixedAccumulator_ = 0;
    screen_ = std::make_unique<Screen>(*this, name);
    screens_.at(name)(*screen_);
    switching_ = false;
    // Objects the builder made get their start-up pause(false) and focus(true) notices.
    NotifyPause(false);
    NotifyFocus(true);
}

void Engine::Frame(double wallSeconds) {
    for (const auto& listener : startListeners_) {
        listener();
    }
    inFrame_ = true;
    // A frame of no time or of a broken length (negative, NaN) is a frame of 0 s, for the clock too.
    const double wallTime = std::max(0.0, wallSeconds);
    const auto wall = static_cast<float>(wallTime);
    time_.unscaledDeltaTime = std::min(wall, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.realtimeDelta = paused_ ? 0.0f : wall;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;
    clock_->AdvanceFrame(wallTime);

    input_.BeginFrame();
    DeliverNotices();
    RunPhysics();
    if (screen_) {
        for (size_t i = 0; i < screen_->systems().size(); ++i) {
            screen_->systems()[i]->EarlyUpdate();
        }
        screen_->RunStartsAndUpdates();
    }
    if (tweens_) {
        tweens_->Update(time_.deltaTime, time_.realtimeDelta);
    }
    if (screen_) {
        screen_->RunLateUpdates();
        screen_->CarryOutRemovals();
    }
    SwitchScreenIfAsked();
    inFrame_ = false;
    // By index: a listener may add another, which is called from this frame on.
    for (size_t i = 0; i < frameListeners_.size(); ++i) {
        frameListeners_[i]();
    }
}

void Engine::RunFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Frame(seconds);
    }
}

} // namespace engine
