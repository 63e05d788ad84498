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

private:
    virtual void Launch(const std::string& url) = 0;
};

/// Starts `xdg-open URL` as a process of its own, with an argument vector (never through a shell).
class SystemUrlOpener final : public UrlOpener {
public:
    SystemUrlOpener() = default;
    /// Collects the openers that have ended; any still running are left to the system.
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

private:
    void Launch(const std::string& url) override;
    void CollectEnded();
    std::vector<pid_t> running_;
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
