#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/video_overlay.h"
#include "engine/render/window.h"

namespace engine::render {

struct WindowAppOptions {
    WindowOptions window;
    /// Where the pictures are (content/art).
    std::filesystem::path artFolder;
    /// Runs once the window is up and the engine has its screen size: opens the first screen.
    std::function<void()> start;
    /// With a path: after that many frames, save a screenshot there and close (tests, captures).
    int screenshotAfterFrames = 0;
    std::string screenshotPath;
    /// A service's full-screen video (the ad network's): drawn over the game while shown, and taking the taps then.
    VideoOverlay* videoOverlay = nullptr;
    /// Runs after each frame is drawn and before it is shown: the game's last word on what the player will see.
    std::function<void()> beforeShowing;
    /// Told of the screen size the engine starts with, of every input handed to the engine and of each frame's wall
    /// time before the frame runs (a recording of the session).
    InputRecorder record;
};

/// Opens the window and runs the frames until the player closes it: events, one engine frame of the wall time since
/// the last, drawing, screenshots asked for, showing the frame at 60 frames a second. While minimised no frames run
/// (a phone's app in the background), apart from the one that delivers the pause notice. Returns the exit status. In a
/// web page the browser asks for the frames and the call does not return: the page goes on until it is closed.
int RunWindowApp(Engine& engine, const WindowAppOptions& options);

} // namespace engine::render
