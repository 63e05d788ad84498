#pragma once

#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/platform/local_analytics.h"

namespace game::testing {

/// The analytics service of the tests: keeps every event it is sent. Its start-up checks succeed at once, or wait
/// for the test to finish them (each on a thread of its own, as the real service's continuation may run).
class FakeAnalytics final : public engine::platform::Analytics {
public:
    enum class Checks { SucceedAtOnce, Held };
    explicit FakeAnalytics(Checks checks = Checks::SucceedAtOnce) : checks_(checks) {}

    void CheckAndFixDependencies(CheckContinuation continuation) override {
        if (checks_ == Checks::SucceedAtOnce) {
            continuation(engine::platform::DependencyStatus::Available);
            return;
        }
        held_.push_back(std::move(continuation));
    }
    void LogEvent(std::string_view name, std::span<const engine::platform::AnalyticsParameter> parameters) override {
        std::lock_guard lock(mutex_);
        sent_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }

    std::vector<engine::platform::SentEvent> Sent() {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : Sent()) {
            names.push_back(event.name);
        }
        return names;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        sent_.clear();
    }

    size_t heldChecks() const { return held_.size(); }
    /// Runs the continuation of held check `index` on another thread and waits for it.
    void FinishCheck(engine::platform::DependencyStatus status, size_t index = 0) {
        std::thread(held_.at(index), status).join();
    }
    /// Runs the continuation of the first held check on another thread once `go` is reached.
    std::thread FinishCheckLater(engine::platform::DependencyStatus status, std::latch& go) {
        return std::thread([this, status, &go] {
            go.arrive_and_wait();
            held_.at(0)(status);
        });
    }

private:
    Checks checks_;
    std::vector<CheckContinuation> held_;
    std::mutex mutex_;
    std::vector<engine::platform::SentEvent> sent_;
};

} // namespace game::testing
