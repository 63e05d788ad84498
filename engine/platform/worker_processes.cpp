/*
 * Runs commands as child processes, several at a time, and gathers their output and exit status
 * under the commands' positions in the list. A single loop starts children up to the limit, polls
 * their pipes, and at a pipe's end reaps the child, which frees a place for the next command.
 * Separate helpers give the running program's path and the number of processors it may use.
 */
#include "engine/platform/worker_processes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

extern char** environ;

namespace engine::platform {
namespace {

struct Running {
    size_t index = 0;
    pid_t pid = 0;
    int output = -1;
};

// Starts one command with its standard output on a pipe; the pipe's reading end, or -1.
int Start(const std::vector<std::string>& command, pid_t& pid) {
    if (command.empty()) {
        return -1;
    }
    int ends[2];
    // Close-on-exec keeps these ends out of other workers: a stray copy of the writing end would
    // hold back the end of output. The copy made on standard output below stays open in the child.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        Log::Error(std::string("worker processes: no pipe: ") + std::strerror(errno));
        return -1;
    }
    // argv needs writable strings; its pointers hold only while this copy is left unchanged.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // No PATH search is made, and a failure comes back as the return value, not in errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        Log::Error("worker processes: cannot start " + command[0] + ": " + std::strerror(error));
        ::close(ends[0]);
        return -1;
    }
    return ends[0];
}

int StatusOf(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // A child killed by signal 9 gives 137, as a shell reports it.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

} // namespace

std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& commands, int parallel) {
    std::vector<WorkerOutcome> outcomes(commands.size());
    std::vector<Running> running;
    size_t next = 0;
    const size_t most = static_cast<size_t>(parallel < 1 ? 1 : parallel);
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && running.size() < most) {
            Running started{next, 0, -1};
            started.output = Start(commands[next], started.pid);
            // A command that did not start takes no place, and its outcome stays as first made.
            if (started.output >= 0) {
                running.push_back(started);
            }
            ++next;
        }
        // Nothing started and nothing is left to start; polling no pipes without a timeout would
        // never return.
        if (running.empty()) {
            continue;
        }
        std::vector<pollfd> watched;
        for (const Running& process : running) {
            watched.push_back({process.output, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            Log::Error(std::string("worker processes: poll: ") + std::strerror(errno));
            break;
        }
        // Backwards, so that erasing an entry leaves the lower ones matched with their place in
        // watched.
        for (size_t i = running.size(); i-- > 0;) {
            if (watched[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = ::read(running[i].output, buffer, sizeof buffer);
            if (got > 0) {
                outcomes[running[i].index].output.append(buffer, static_cast<size_t>(got));
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            // The end of its output: the process is done, or as good as done.
            ::close(running[i].output);
            outcomes[running[i].index].status = StatusOf(running[i].pid);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return outcomes;
}

std::filesystem::path RunningProgram() {
    std::error_code error;
    // On failure the path is empty, as nothing is thrown.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        return count > 0 ? count : 1;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

} // namespace engine::platform
