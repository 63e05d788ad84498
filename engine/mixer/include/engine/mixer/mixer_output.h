#pragma once

#include <memory>

#include "engine/audio/output.h"

namespace engine::mixer {

/// What becomes of the sound device when its output goes.
enum class DeviceEnd {
    /// Closed, after SDL has played out the two buffers it holds (about 50 ms of waiting).
    Closed,
    /// Silenced at once and left open for the process's exit, which ends it without that wait: for the one output of
    /// a program that lets it go only as it ends, once everything it keeps is written.
    WithProcess,
};

/// The sound device, through SDL2_mixer: 44.1 kHz stereo (or what the device takes), every sound loaded at once, the
/// effects on channels of their own and the music on two more, so one loop cross-fades into the next. SDL's
/// SDL_AUDIODRIVER chooses the driver ("dummy" plays into nothing, "disk" into the file SDL_DISKAUDIOFILE).
/// Without a device (a container, CI) it gives nothing, with one log line, and the game plays silent.
std::unique_ptr<audio::Output> OpenMixerOutput(DeviceEnd end = DeviceEnd::Closed);

} // namespace engine::mixer
