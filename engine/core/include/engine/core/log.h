#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Plain-text log lines. By default they go to standard error; tests capture them.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    /// Replaces the sink; returns the previous one.
    static Sink SetSink(Sink sink);

private:
    static void Write(std::string_view prefix, std::string_view line);
};

/// Collects every log line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

} // namespace engine
