/*
 * Sends log lines to one process-wide sink. The level functions add their prefix and meet in
 * Write, which calls the sink under the same mutex that SetSink takes to swap it. Captures work by
 * swapping in their own sink and putting the former one back.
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
    static Log::Sink sink = Log::ConsoleSink(false);
    return sink;
}

} // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, "", line);
}
void Log::Info(std::string_view line) {
    Write(LogLevel::Info, "", line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, "warning: ", line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, "error: ", line);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

// The view need not end in a null byte, so its length is passed as the precision.
Log::Sink Log::ConsoleSink(bool verbose) {
    return [verbose](LogLevel level, std::string_view line) {
        if (verbose || level != LogLevel::Debug) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    };
}

void Log::Write(LogLevel level, std::string_view prefix, std::string_view line) {
    std::string text(prefix);
    text += line;
    // The lock is held while the sink runs, so a sink must not log or call SetSink itself: the
    // mutex is not recursive. An empty sink drops the line.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, text);
    }
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in reverse order, or an older sink replaces a live one.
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
