#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/window.h"

namespace engine::render {

struct WindowAppOptions {
    WindowOptions window;
    /// Where the pictures are (content/art).
    std::filesystem::path artFolder;
    /// The screen to open once the window is up (its builder sees the window's screen size).
    std::string firstScreen;
    /// With a path: after that many frames, save a screenshot there and close (tests, captures).
    int screenshotAfterFrames = 0;
    std::string screenshotPath;
};

/// Opens the window and runs the frames until the player closes it: events, one engine frame of the wall time since
/// the last, drawing, screenshots asked for, showing the frame at 60 frames a second. While minimised no frames run
/// (a phone's app in the background), apart from the one that delivers the pause notice. Returns the exit status.
int RunWindowApp(Engine& engine, const WindowAppOptions& options);

} // namespace engine::render
