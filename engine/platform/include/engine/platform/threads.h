#pragma once

#include <thread>

namespace engine::platform {

/// How many threads may run beside the frame loop's own: one for each other core, and none in a web page built
/// without threads, where a thread fails as it starts.
inline unsigned OtherThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
#endif
}

} // namespace engine::platform
