#pragma once

// The analytics service on this machine. Its start-up check runs on a thread of its own (on the frames, in a web page)
// and ends after `checkSeconds` of frames (successfully or not, as the settings say); sent events are appended to a
// JSON-lines file, one object per event, and kept for whoever asks what was sent.

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/analytics.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/settings.h"

namespace engine::platform {

/// One event as the service received it.
struct SentEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

/// {"name": "Chest_open", "params": {"How": "Key", "Chest": 2}}, the parameters in the order sent.
nlohmann::ordered_json ToJson(const SentEvent& event);

class LocalAnalytics final : public Analytics {
public:
    /// With `waitForContinuation` (headless runs), the update that ends a check returns only after the
    /// continuation has run on its thread, so a scripted run sees the same events at the same frame every time.
    LocalAnalytics(std::filesystem::path eventsFile, AnalyticsSettings behaviour, bool waitForContinuation);
    /// A check that has not ended by then is dropped without running its continuation.
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void CheckAndFixDependencies(CheckContinuation continuation) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    /// Moves the pending checks on by a frame's duration (frame thread).
    void Update(double seconds);

    /// The events sent since the last call, in the order sent.
    std::vector<SentEvent> TakeSentEvents();

private:
    /// One start-up check: its thread waits for the frames to let it finish.
    struct Check {
        double secondsLeft = 0;
        bool released = false;
        bool cancelled = false;
        bool finished = false;
        std::thread worker;
        /// Without threads (a web page), the continuation waits here for the frame that ends the check.
        CheckContinuation continuation;
    };

    void RunCheck(Check& check, CheckContinuation continuation);

    const std::filesystem::path eventsFile_;
    const AnalyticsSettings behaviour_;
    const bool waitForContinuation_;

    // Guards the checks' flags (the checks themselves belong to the frame thread).
    std::mutex checkMutex_;
    std::condition_variable checkChanged_;
    std::vector<std::unique_ptr<Check>> checks_;

    // Guards the events file and the record: the continuation sends from its own thread.
    std::mutex sendMutex_;
    std::optional<FileAppender> out_;
    bool outFailed_ = false;
    std::vector<SentEvent> sent_;
};

} // namespace engine::platform
