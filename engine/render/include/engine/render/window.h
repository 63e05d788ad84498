#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"

// The SDL2 window of the game. Implements: a portrait, resizable window with an accelerated renderer (the software
// renderer when there is none, as under Xvfb), synchronised with the display at 60 frames a second; the mouse as
// the finger (press and release, moves while held); the space and escape keys; window focus and minimising as the
// app's focus and pause notices; resizing as a new screen size.
namespace engine::render {

struct WindowOptions {
    std::string title = "Tumblo Bingo";
    /// Portrait by default: the shape of the screens the game was laid out for.
    Vec2 size{414, 896};
};

class Window {
public:
    /// Opens the window; nullptr, with one log line, when there is no display to open it on.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the events that came since the last call to the engine (input, notices, screen size). False once the
    /// player closed the window.
    bool PumpEvents(Engine& engine);
    /// Drawable size in pixels.
    Vec2 pixelSize() const;
    bool minimised() const { return minimised_; }
    SDL_Renderer* renderer() const { return renderer_.get(); }

private:
    Window() = default;
    void OnWindowEvent(const SDL_WindowEvent& event, Engine& engine);

    WindowPtr window_;
    RendererPtr renderer_;
    // The engine already tells a new screen that the app is focused and running; only changes are passed on.
    bool focused_ = true;
    bool minimised_ = false;
};

} // namespace engine::render
