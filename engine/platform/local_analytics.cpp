/*
 * Simulates an analytics service in two independent parts. A dependency check counts down in
 * Update and then runs its continuation with the configured status, on a thread of its own or, on
 * a web page, inside Update. Logged events are held in sent_ until taken and also appended to a
 * file, one JSON object a line. checkMutex_ guards the flags of the checks and sendMutex_ the
 * events and the file. The list of checks grows and shrinks without a lock, so starting checks and
 * calling Update belong on one thread.
 */
#include "engine/platform/local_analytics.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

// Frames of 1/60 s add up to whole seconds only up to rounding.
constexpr double kRounding = 1e-9;

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

// Keeps the order of insertion, as in {"name":"start","params":{"level":3}}. Each value keeps its
// own type, and a repeated parameter name keeps the last value.
nlohmann::ordered_json ToJson(const SentEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& parameter : event.parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    return {{"name", event.name}, {"params", std::move(params)}};
}

LocalAnalytics::LocalAnalytics(std::filesystem::path eventsFile, AnalyticsSettings behaviour, bool waitForContinuation)
    : eventsFile_(std::move(eventsFile)), behaviour_(behaviour), waitForContinuation_(waitForContinuation) {}

// Checks not yet released are cancelled and their continuations never run; released ones are
// waited for, because their threads still use this object.
LocalAnalytics::~LocalAnalytics() {
    {
        std::lock_guard lock(checkMutex_);
        for (auto& check : checks_) {
            check->cancelled = !check->released;
        }
    }
    checkChanged_.notify_all();
    // Joined without the lock, which the workers need to wake up and to finish.
    for (auto& check : checks_) {
        if (check->worker.joinable()) {
            check->worker.join();
        }
    }
}

void LocalAnalytics::CheckAndFixDependencies(CheckContinuation continuation) {
    auto check = std::make_unique<Check>();
    check->secondsLeft = behaviour_.checkSeconds;
#ifdef __EMSCRIPTEN__
    // A web page has no threads to spare: the frame that ends the check runs its continuation.
    check->continuation = std::move(continuation);
#else
    // The thread keeps a reference to the check. Being held by a unique_ptr, the check stays at
    // its address when the list grows.
    check->worker = std::thread(&LocalAnalytics::RunCheck, this, std::ref(*check), std::move(continuation));
#endif
    checks_.push_back(std::move(check));
}

void LocalAnalytics::RunCheck(Check& check, CheckContinuation continuation) {
    {
        std::unique_lock lock(checkMutex_);
        // The condition is tested under the lock, so a release that came before the wait began is
        // not missed and a spurious wake-up is ignored.
        checkChanged_.wait(lock, [&check] { return check.released || check.cancelled; });
        if (check.cancelled) {
            return;
        }
    }
    // Runs without the lock, so a slow continuation does not hold up Update. finished is set after
    // it returns, which tells Update that the thread is about to end.
    continuation(behaviour_.checkFails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    std::lock_guard lock(checkMutex_);
    check.finished = true;
}

void LocalAnalytics::Update(double seconds) {
    bool releasedAny = false;
    {
        std::lock_guard lock(checkMutex_);
        for (auto& check : checks_) {
            // A released check is no longer counted down. A check of 0 seconds is released by the
            // first update.
            if (!check->released && (check->secondsLeft -= seconds) <= kRounding) {
                check->released = true;
                releasedAny = true;
            }
        }
    }
    if (releasedAny) {
        checkChanged_.notify_all();
    }
#ifdef __EMSCRIPTEN__
    for (size_t i = 0; i < checks_.size(); ++i) { // a continuation may start another check
        if (checks_[i]->released && !checks_[i]->finished) {
            // Marked and moved out before the call, so the continuation runs once and does not
            // depend on the list while it adds to it.
            checks_[i]->finished = true;
            auto continuation = std::move(checks_[i]->continuation);
            continuation(behaviour_.checkFails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
        }
    }
#endif
    // Finished checks give their threads back; in headless runs the frame waits for the continuation here.
    std::erase_if(checks_, [this](const std::unique_ptr<Check>& check) {
        bool done = false;
        {
            std::lock_guard lock(checkMutex_);
            // With waitForContinuation_ a released check counts as done at once, and the join
            // below then lasts until its continuation returns.
            done = check->finished || (check->released && waitForContinuation_);
        }
        // Outside the lock, since the worker takes it once more to set finished.
        if (done && check->worker.joinable()) {
            check->worker.join();
        }
        return done;
    });
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    SentEvent event{std::string(name), {parameters.begin(), parameters.end()}};
    const std::string line = ToJson(event).dump();
    std::lock_guard lock(sendMutex_);
    sent_.push_back(std::move(event));
    // The file is opened at the first event. A failure is remembered, so it is neither tried again
    // nor warned about twice.
    if (!out_ && !outFailed_) {
        std::error_code error;
        std::filesystem::create_directories(eventsFile_.parent_path(), error);
        // Never through a link planted at its name, which would send the events into another file.
        FileFault fault;
        out_ = FileAppender::Open(eventsFile_, fault);
        outFailed_ = !out_;
        if (outFailed_) {
            Log::Warning("analytics: cannot write " + eventsFile_.string() + " (" + fault.reason +
                         "); events are kept in memory only");
        }
    }
    // Still under the lock, so lines from several threads do not mix and stand in the order of
    // sent_.
    if (out_) {
        // Unbuffered: the app can be killed at any moment.
        out_->Append(line + '\n');
    }
}

std::vector<SentEvent> LocalAnalytics::TakeSentEvents() {
    std::lock_guard lock(sendMutex_);
    std::vector<SentEvent> taken = std::move(sent_);
    sent_.clear();
    return taken;
}

} // namespace engine::platform
