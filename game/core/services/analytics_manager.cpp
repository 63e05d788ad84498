#include "game/services/analytics_manager.h"

#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace game {

// The continuation of the check may run on the service's own thread while the frame thread logs events, so the
// ready flag and the queue go together under one lock.
struct AnalyticsManager::State {
    mutable std::mutex mutex;
    bool ready = false;
    bool failed = false;
    /// The service handle, kept once the check has succeeded; written before `ready` under the lock.
    engine::platform::Analytics* app = nullptr;
    std::vector<std::function<void()>> pending;

    void Run(std::function<void()> action) {
        {
            std::lock_guard lock(mutex);
            if (failed) {
                return; // a failed check never sends, so there is nothing to keep them for
            }
            if (!ready) {
                pending.push_back(std::move(action));
                return;
            }
        }
        action();
    }

    void Checked(engine::platform::DependencyStatus status, engine::platform::Analytics& service) {
        if (status != engine::platform::DependencyStatus::Available) {
            {
                std::lock_guard lock(mutex);
                failed = true;
                pending.clear();
            }
            engine::Log::Error("analytics: start-up check failed (" +
                               std::string(engine::platform::DependencyStatusName(status)) +
                               "); no event will be sent");
            return;
        }
        // The queue is sent outside the lock (sends take time), batch by batch. Events logged meanwhile join the
        // queue, and the flag is set only once it is empty: a direct send can then never overtake a queued one.
        std::vector<std::function<void()>> queued;
        while (true) {
            {
                std::lock_guard lock(mutex);
                app = &service;
                queued.clear();
                queued.swap(pending);
                if (queued.empty()) {
                    ready = true;
                    return;
                }
            }
            for (auto& action : queued) {
                action();
            }
        }
    }
};

engine::Ref<AnalyticsManager> AnalyticsManager::instance;

AnalyticsManager::AnalyticsManager(engine::platform::Analytics& service)
    : service_(service), state_(std::make_shared<State>()) {}

void AnalyticsManager::Awake() {
    instance = this;
    service_.CheckAndFixDependencies([state = state_, &service = service_](engine::platform::DependencyStatus status) {
        state->Checked(status, service);
    });
}

bool AnalyticsManager::ready() const {
    std::lock_guard lock(state_->mutex);
    return state_->ready;
}

AnalyticsManager::State* AnalyticsManager::CurrentState() {
    AnalyticsManager* manager = instance.get();
    return manager == nullptr ? nullptr : manager->state_.get();
}

void AnalyticsManager::LogEvent(std::string_view _name) {
    LogEvent(_name, {});
}

void AnalyticsManager::LogEvent(std::string_view _name, std::vector<Parameter> _parameters) {
    State* state = CurrentState();
    if (state == nullptr) {
        return;
    }
    // The queued send belongs to the state and so never outlives it.
    state->Run([state, name = std::string(_name), parameters = std::move(_parameters)] {
        state->app->LogEvent(name, parameters);
    });
}

void AnalyticsManager::WhenInit(std::function<void()> _action) {
    if (State* state = CurrentState()) {
        state->Run(std::move(_action));
    }
}

} // namespace game
