#pragma once

// Opening an address with the system: `xdg-open` in the window build, a new tab in a web page; headless runs only
// record the address.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands the address to the system (browser, mail app, store) and returns at once. An address that is empty,
    /// holds control characters or would read as an option is refused with a warning.
    void Open(std::string_view url);
    /// Moves the opener on, once a frame (frame thread).
    virtual void Update() {}

private:
    virtual void Launch(const std::string& url) = 0;
};

/// Starts `xdg-open URL` as a process of its own, with an argument vector (never through a shell). What it and the
/// program it starts write to their standard error comes to the log as debug lines, never to the game's console.
class SystemUrlOpener final : public UrlOpener {
public:
    SystemUrlOpener() = default;
    /// Passes on what the openers wrote and collects those that have ended; any still running are left to the system.
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    /// Passes on the lines the openers have written since, and collects those that have ended.
    void Update() override;

private:
    /// One opener started: its process and the reading end of its standard error, until both have ended.
    struct Running {
        pid_t pid = 0;
        int errors = -1;
        bool ended = false;
        /// The start of a line not yet ended.
        std::string pending;
    };

    void Launch(const std::string& url) override;
    static void PassOnErrors(Running& opener);
    std::vector<Running> running_;
};

/// Keeps the addresses, in order, and opens nothing.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

private:
    void Launch(const std::string& url) override;
    std::vector<std::string> opened_;
};

} // namespace engine::platform
