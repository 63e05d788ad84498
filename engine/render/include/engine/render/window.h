#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/sdl_handles.h"

// The SDL2 window of the game. Implements: a portrait, resizable window with an accelerated renderer (the software
// renderer when there is none, as under Xvfb), synchronised with the display at 60 frames a second; the mouse as
// the finger (press and release, moves while held); the space and escape keys; window focus and minimising as the
// app's focus and pause notices; resizing as a new screen size. A window wider than the game's widest shape shows the
// game's screen centred at the window's full height between stripes, so its layout keeps that shape. In a web page
// (emscripten): the canvas fills the page's viewport at the device's pixels, a touch is the finger, the page's safe
// areas are the screen's insets, and a hidden page is the app in the background.
namespace engine::render {

struct WindowOptions {
    std::string title = "Tumblo Bingo";
    /// Portrait by default: the shape of the screens the game was laid out for.
    Vec2 size{414, 896};
    /// The widest width-to-height ratio the game's screen takes; 0 lets it take the whole window whatever its shape.
    float widestAspect = 0;
};

/// One thing the window handed to the engine (a press or release, a move, a key, a focus or pause notice, a new
/// screen size), or the wall time of the frame the engine is about to run: what a recording of a session needs.
struct WindowInput {
    enum class Kind { Pointer, Move, Key, Focus, Pause, ScreenSize, Frame };
    Kind kind = Kind::Frame;
    /// The point of a press, release or move on the game's screen; the new size for `ScreenSize`.
    Vec2 at{};
    /// A press (not a release); focused; paused.
    bool flag = false;
    engine::Key key = engine::Key::Other;
    /// The frame's wall seconds.
    double seconds = 0;
};

/// Told of each input in the order the engine gets it.
using InputRecorder = std::function<void(const WindowInput&)>;

/// Where the game's screen lies in the window, in pixels from the window's top-left corner.
struct ScreenRect {
    Vec2 origin;
    Vec2 size;

    bool Contains(Vec2 point) const;
};

/// Whether the game has a display to show its window on: the fault, one line, when nothing names one (DISPLAY,
/// WAYLAND_DISPLAY) and no video driver is chosen (SDL_VIDEODRIVER).
Result<> CheckDisplay();

/// The whole window, or the centred band of the window's height no wider than `widestAspect`.
ScreenRect FitScreen(Vec2 windowPixels, float widestAspect);

class Window {
public:
    /// Opens the window; nullptr, with one log line, when there is no display to open it on. SDL's offscreen and dummy
    /// drivers, which draw nowhere, open it only when SDL_VIDEODRIVER names them.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes a press (`down`) or release at a point of the game's screen before the engine sees it; true when taken.
    using PointerFilter = std::function<bool(Vec2 at, bool down)>;

    /// Hands the events that came since the last call to the engine (input, notices, screen size), but for presses
    /// and releases that `filter` takes, and tells `record` of each one handed on. False once the player closed the
    /// window.
    bool PumpEvents(Engine& engine, const PointerFilter& filter = {}, const InputRecorder& record = {});
    /// Drawable size in pixels.
    Vec2 pixelSize() const;
    /// The part of the drawable area that shows the game; its size is the engine's screen size.
    ScreenRect screenRect() const { return FitScreen(pixelSize(), widestAspect_); }
    /// The edges of the game's screen that the device keeps for itself, in pixels (a web page's safe areas; none on
    /// the desktop).
    ScreenInsets safeAreaInsets() const;
    /// Resizes the window as a player's drag does; the engine hears of it with the next events.
    void Resize(Vec2 size);
    bool minimised() const { return minimised_; }
    SDL_Renderer* renderer() const { return renderer_.get(); }

private:
    Window() = default;
    void OnWindowEvent(const SDL_WindowEvent& event, Engine& engine, const InputRecorder& record);
    /// A point of an event, in the window's units, as drawable pixels (more of them on a high-density screen).
    Vec2 PixelsOf(int x, int y) const;

    WindowPtr window_;
    RendererPtr renderer_;
    float widestAspect_ = 0;
    // The engine already tells a new screen that the app is focused and running; only changes are passed on.
    bool focused_ = true;
    bool minimised_ = false;
};

} // namespace engine::render
