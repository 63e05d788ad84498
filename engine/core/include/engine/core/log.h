#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Plain-text log lines, each with its level. By default the console (standard error) shows info, warnings and
/// errors and drops debug lines; an app sends every line to its log file as well, and tests capture them.
class Log {
public:
    /// Gets each line with its level, already written out ("warning: …").
    using Sink = std::function<void(LogLevel level, std::string_view line)>;

    /// For the log file: calls into the services, traces of what the game decided.
    static void Debug(std::string_view line);
    /// For the console: what a player or developer needs to see.
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    /// Replaces the sink; returns the previous one.
    static Sink SetSink(Sink sink);
    /// Standard error: info and above, or every line when `verbose`.
    static Sink ConsoleSink(bool verbose);

private:
    static void Write(LogLevel level, std::string_view prefix, std::string_view line);
};

/// Collects every log line, of every level, while it lives (tests).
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
