#pragma once

// Independent processes of a program run side by side, for work that splits into parts (a long simulation on every
// core): each part is a process of its own, so nothing it holds is shared.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::platform {

struct WorkerOutcome {
    /// The exit status, or 128 + the signal that ended the process, or -1 when it could not be started.
    int status = -1;
    /// Everything the process wrote to its standard output.
    std::string output;
};

/// Runs every command (a program and its arguments, never through a shell) as a process of its own, at most
/// `parallel` at once, each writing its standard error to ours. Returns the outcomes in the order of the commands,
/// whatever order the processes end in.
std::vector<WorkerOutcome> RunWorkers(const std::vector<std::vector<std::string>>& commands, int parallel);

/// The file of the running program, for starting copies of it.
std::filesystem::path RunningProgram();

/// The processors this process may run on (at least 1).
int UsableProcessors();

} // namespace engine::platform
