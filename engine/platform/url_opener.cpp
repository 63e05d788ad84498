#include "engine/platform/url_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/log.h"

extern char** environ;

namespace engine::platform {

void UrlOpener::Open(std::string_view url) {
    const bool openable = !url.empty() && url.front() != '-' && std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (!openable) {
        Log::Warning("url opener: refused a malformed address");
        return;
    }
    Launch(std::string(url));
}

#ifdef __EMSCRIPTEN__
SystemUrlOpener::~SystemUrlOpener() = default;

// In a web page the address opens in a new tab (a mail address in the mail app), the game staying in its own.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

void SystemUrlOpener::Launch(const std::string& url) {
    OpenInNewTab(url.c_str());
}

// Nothing runs beside the page.
void SystemUrlOpener::Update() {}
#else
namespace {

// A line longer than this is passed on in pieces.
constexpr std::size_t kLongestLine = 4096;
// A frame reads at most this many times 4 KiB of an opener's output: a chatty browser never holds a frame up.
constexpr int kReadsPerUpdate = 16;

void PassOnLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    Log::Debug("url opener: " + std::string(line));
}

} // namespace

SystemUrlOpener::~SystemUrlOpener() {
    Update();
    // Whatever is still running is left to the system; what it writes from now on goes nowhere.
    for (Running& opener : running_) {
        if (opener.errors >= 0) {
            ::close(opener.errors);
        }
        if (!opener.pending.empty()) {
            PassOnLine(opener.pending);
        }
    }
}

void SystemUrlOpener::Update() {
    for (Running& opener : running_) {
        PassOnErrors(opener);
        if (!opener.ended && ::waitpid(opener.pid, nullptr, WNOHANG) != 0) {
            opener.ended = true;
        }
    }
    std::erase_if(running_, [](const Running& opener) { return opener.ended && opener.errors < 0; });
}

void SystemUrlOpener::PassOnErrors(Running& opener) {
    for (int reads = 0; opener.errors >= 0 && reads < kReadsPerUpdate; ++reads) {
        char buffer[4096];
        const ssize_t got = ::read(opener.errors, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (got <= 0) {
            // The opener, and whatever it started, closed its standard error: the last piece of a line goes too.
            if (!opener.pending.empty()) {
                PassOnLine(opener.pending);
                opener.pending.clear();
            }
            ::close(opener.errors);
            opener.errors = -1;
            return;
        }
        opener.pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end; (end = opener.pending.find('\n', start)) != std::string::npos; start = end + 1) {
            PassOnLine(std::string_view(opener.pending).substr(start, end - start));
        }
        opener.pending.erase(0, start);
        if (opener.pending.size() > kLongestLine) {
            PassOnLine(opener.pending);
            opener.pending.clear();
        }
    }
}

void SystemUrlOpener::Launch(const std::string& url) {
    Update();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener's chatter stays out of the game's console: its standard output goes nowhere, and its standard error
    // (a browser's or a mail app's complaints) comes back through a pipe, to the log.
    int errors[2] = {-1, -1};
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        errors[0] = errors[1] = -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors[1] >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (errors[1] >= 0) {
        ::close(errors[1]);
    }
    if (error != 0) {
        if (errors[0] >= 0) {
            ::close(errors[0]);
        }
        Log::Warning(std::string("url opener: cannot start xdg-open: ") + std::strerror(error));
        return;
    }
    // Read a little every frame, never waited for.
    if (errors[0] >= 0) {
        ::fcntl(errors[0], F_SETFL, ::fcntl(errors[0], F_GETFL) | O_NONBLOCK);
    }
    running_.push_back({pid, errors[0], false, {}});
}
#endif

void RecordingUrlOpener::Launch(const std::string& url) {
    Log::Debug("url opener: " + url + " (recorded, not opened)");
    opened_.push_back(url);
}

} // namespace engine::platform
