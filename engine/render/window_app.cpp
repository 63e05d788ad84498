#include "engine/render/window_app.h"

#include <optional>

#include "engine/render/renderer.h"

namespace engine::render {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

int RunWindowApp(Engine& engine, const WindowAppOptions& options) {
    std::unique_ptr<Window> window = Window::Open(options.window);
    if (!window) {
        return 1;
    }
    engine.SetScreenSize(window->screenRect().size);
    if (options.record) {
        options.record({WindowInput::Kind::ScreenSize, window->screenRect().size, false, Key::Other, 0});
    }
    Renderer renderer(engine, *window, options.artFolder);
    std::optional<VideoOverlayView> video;
    Window::PointerFilter overVideo;
    if (options.videoOverlay != nullptr) {
        video.emplace(*options.videoOverlay, window->renderer(), renderer.text());
        renderer.DrawOnTop(&*video);
        overVideo = [&video, &engine](Vec2 at, bool down) { return video->TakePointer(at, down, engine.screenSize()); };
    }
    if (options.start) {
        options.start();
    }

    Uint64 last = SDL_GetPerformanceCounter();
    int framesDrawn = 0;
    bool pauseDelivered = false;
    while (window->PumpEvents(engine, overVideo, options.record)) {
        if (window->minimised() && pauseDelivered) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // The first frame while minimised delivers the pause notice; the first one back gets the whole gap as its
        // wall time, which the engine caps.
        pauseDelivered = window->minimised();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = Seconds(last, now);
        if (options.record) {
            options.record({WindowInput::Kind::Frame, {}, false, Key::Other, seconds});
        }
        engine.Frame(seconds);
        last = now;
        if (pauseDelivered) {
            continue;
        }
        renderer.Draw();
        renderer.TakeRequestedScreenshots();
        ++framesDrawn;
        if (!options.screenshotPath.empty() && framesDrawn >= options.screenshotAfterFrames) {
            return renderer.Screenshot(options.screenshotPath) ? 0 : 1;
        }
        if (options.beforeShowing) {
            options.beforeShowing();
        }
        renderer.Present();
        // With vsync on a 60 Hz display the present has already waited; elsewhere (faster displays, the software
        // renderer, virtual displays that report vsync without waiting) this keeps to 60 frames a second.
        const double spent = Seconds(now, SDL_GetPerformanceCounter());
        if (spent < kFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace engine::render
