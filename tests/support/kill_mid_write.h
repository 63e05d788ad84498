#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace game::testing {

/// Runs `writeOnce` then `write` without end in a child process, and kills the child at a random instant after its
/// first write has ended, as the system kills an app: whatever the child was writing is cut off mid-way.
inline void KillMidWrite(const std::function<void()>& writeOnce, const std::function<void()>& write,
                         std::mt19937& random) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        writeOnce();
        const char done = 1;
        [[maybe_unused]] const auto told = ::write(started[1], &done, 1);
        while (true) {
            write();
        }
    }
    char done = 0;
    EXPECT_EQ(read(started[0], &done, 1), 1);
    close(started[0]);
    close(started[1]);
    std::uniform_int_distribution<int> pause(0, 2000);
    usleep(static_cast<useconds_t>(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace game::testing
