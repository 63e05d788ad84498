#pragma once

#include <memory>

#include "engine/audio/output.h"

namespace engine::mixer {

/// The sound device, through SDL2_mixer: 44.1 kHz stereo (or what the device takes), every sound loaded at once, the
/// effects on channels of their own and the music on two more, so one loop cross-fades into the next. SDL's
/// SDL_AUDIODRIVER chooses the driver ("dummy" plays into nothing, "disk" into the file SDL_DISKAUDIOFILE).
/// Without a device (a container, CI) it gives nothing, with one log line, and the game plays silent.
std::unique_ptr<audio::Output> OpenMixerOutput();

} // namespace engine::mixer
