#include "engine/platform/url_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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
#else
SystemUrlOpener::~SystemUrlOpener() {
    CollectEnded();
}

void SystemUrlOpener::CollectEnded() {
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SystemUrlOpener::Launch(const std::string& url) {
    CollectEnded();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener's chatter stays out of the game's standard output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(std::string("url opener: cannot start xdg-open: ") + std::strerror(error));
        return;
    }
    running_.push_back(pid);
}
#endif

void RecordingUrlOpener::Launch(const std::string& url) {
    Log::Debug("url opener: " + url + " (recorded, not opened)");
    opened_.push_back(url);
}

} // namespace engine::platform
