// libFuzzer target for a recorded session (`tumblo-sim --replay FILE`), which arrives with a bug report: any bytes
// must give a recording or one short line saying what is wrong, never a crash, a hang or a runaway allocation; and
// a recording that reads has only finite, non-negative frame times.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto replay = game::replay::ParseReplay(text);
    if (!replay) {
        const std::string& error = replay.fault().line;
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 512) {
            std::abort();
        }
        return 0;
    }
    for (const auto& frame : replay->frames) {
        if (!std::isfinite(frame.seconds) || frame.seconds < 0) {
            std::abort();
        }
    }
    return 0;
}
