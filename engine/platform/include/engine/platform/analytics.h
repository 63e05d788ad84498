#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::platform {

/// A named event parameter: a 64-bit integer or a string.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

/// The outcome of the analytics service's start-up check.
enum class DependencyStatus { Available, UnavailableOther };

std::string_view DependencyStatusName(DependencyStatus status);

/// The analytics service: an asynchronous start-up check, then named events with parameters.
class Analytics {
public:
    /// Runs once the check is over, possibly on another thread than the caller's.
    using CheckContinuation = std::function<void(DependencyStatus status)>;

    virtual ~Analytics() = default;
    /// Starts the check (which may also repair what the service needs) and returns at once.
    virtual void CheckAndFixDependencies(CheckContinuation continuation) = 0;
    /// Sends an event; no parameters sends the name alone. Safe from any thread.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

} // namespace engine::platform
