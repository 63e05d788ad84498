/*
 * Sends log lines, with a prefix for warnings and errors, to one process-wide sink that is
 * replaced and called under a single mutex. A LogCapture installs itself as that sink and puts the
 * earlier one back when it dies, so nested captures must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The analytics start-up continuation may log from its own thread.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    return sink;
}

} // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", line);
}
void Log::Error(std::string_view line) {
    Write("error: ", line);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Write(std::string_view prefix, std::string_view line) {
    std::string text(prefix);
    text += line;
    // The lock is held while the sink runs and the mutex is not recursive, so a sink must not log
    // or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(text);
    }
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
