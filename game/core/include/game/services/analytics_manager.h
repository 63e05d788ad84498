#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/platform/analytics.h"

namespace game {

/// The game's one road to the analytics service. Events logged before the service's start-up check has
/// succeeded wait in a queue and go out in order once it has; after a failed check none is ever sent.
class AnalyticsManager final : public engine::Behaviour {
public:
    using Parameter = engine::platform::AnalyticsParameter;

    explicit AnalyticsManager(engine::platform::Analytics& service);

    /// Sends through the manager created last; dropped while none is alive (between screens). Frame thread only.
    static void LogEvent(std::string_view _name);
    static void LogEvent(std::string_view _name, std::vector<Parameter> _parameters);
    /// Runs `_action` at once when the current manager is ready, else when its check succeeds.
    static void WhenInit(std::function<void()> _action);

    /// The start-up step: this manager becomes the current one and starts the service's check.
    void Awake() override;
    bool ready() const;

private:
    struct State;
    static State* CurrentState();

    engine::platform::Analytics& service_;
    // Shared with the check's continuation, which can run after this manager's screen has gone.
    std::shared_ptr<State> state_;
    static engine::Ref<AnalyticsManager> instance;
};

} // namespace game
