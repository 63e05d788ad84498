#include "engine/render/window_app.h"

#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/render/renderer.h"

namespace engine::render {
namespace {

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

#ifdef __EMSCRIPTEN__
// The page's timeline notes when the first frame is shown (the start benchmark reads it).
EM_JS(void, MarkFirstFrame, (), { performance.mark('first-frame'); });
#endif

/// The window, the drawing and one frame after another: the body of the desktop's loop and of the page's frames. It
/// owns what the frames use (a web page runs them after the call that started them has returned).
class FrameLoop {
public:
    FrameLoop(Engine& engine, std::unique_ptr<Window> window, const WindowAppOptions& options)
        : engine_(engine), owned_(std::move(window)), window_(*owned_), options_(options),
          renderer_(engine, window_, options.artFolder) {
        if (options.videoOverlay != nullptr) {
            video_.emplace(*options.videoOverlay, window_.renderer(), renderer_.text());
            renderer_.DrawOnTop(&*video_);
            overVideo_ = [this](Vec2 at, bool down) { return video_->TakePointer(at, down, engine_.screenSize()); };
        }
    }

    /// Runs one frame (none while minimised, once the pause is delivered); false once the window closed or the
    /// screenshot asked for is written (`status` then holds the exit status).
    bool Step() {
        if (!window_.PumpEvents(engine_, overVideo_, options_.record)) {
            return false;
        }
        if (asleep()) {
            return true;
        }
        // The first frame while minimised delivers the pause notice; the first one back gets the whole gap as its
        // wall time, which the engine caps.
        pauseDelivered_ = window_.minimised();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = Seconds(last_, now);
        if (options_.record) {
            options_.record({WindowInput::Kind::Frame, {}, false, Key::Other, seconds});
        }
        engine_.Frame(seconds);
        last_ = now;
        if (pauseDelivered_) {
            return true;
        }
        renderer_.Draw();
        renderer_.TakeRequestedScreenshots();
        ++framesDrawn_;
        if (!options_.screenshotPath.empty() && framesDrawn_ >= options_.screenshotAfterFrames) {
            // The frame as drawn; a window's very first frame is drawn again once it has measured its labels.
            const bool saved = framesDrawn_ > 1 ? renderer_.SaveDrawnFrame(options_.screenshotPath)
                                                : renderer_.Screenshot(options_.screenshotPath);
            status = saved ? 0 : 1;
            return false;
        }
        if (options_.beforeShowing) {
            options_.beforeShowing();
        }
        renderer_.Present();
#ifdef __EMSCRIPTEN__
        if (framesDrawn_ == 1) {
            MarkFirstFrame();
        }
#endif
        return true;
    }

    /// Minimised, the pause delivered: no frames until the window is back.
    bool asleep() const {
        return window_.minimised() && pauseDelivered_;
    }

    int status = 0;

private:
    Engine& engine_;
    const std::unique_ptr<Window> owned_;
    Window& window_;
    const WindowAppOptions options_;
    Renderer renderer_;
    std::optional<VideoOverlayView> video_;
    Window::PointerFilter overVideo_;
    Uint64 last_ = SDL_GetPerformanceCounter();
    int framesDrawn_ = 0;
    bool pauseDelivered_ = false;
};

#ifdef __EMSCRIPTEN__
// The page draws a frame whenever the browser asks for one (at its display's rate; never in a hidden tab). A change of
// the page's visibility runs a frame at once, so that the game hears of it while the tab is still hidden.
FrameLoop* running = nullptr;

void PageFrame() {
    if (!running->Step()) {
        emscripten_cancel_main_loop();
    }
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent*, void*) {
    running->Step();
    return EM_FALSE;
}

int RunFrames(std::unique_ptr<FrameLoop> loop) {
    // Kept for the page's life. The call never returns: the page goes on with the frames.
    running = loop.release();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop(PageFrame, 0, EM_TRUE);
    return 0;
}
#else
constexpr double kFrameSeconds = 1.0 / 60.0;

int RunFrames(std::unique_ptr<FrameLoop> loop) {
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!loop->Step()) {
            return loop->status;
        }
        if (loop->asleep()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // With vsync on a 60 Hz display the present has already waited; elsewhere (faster displays, the software
        // renderer, virtual displays that report vsync without waiting) this keeps to 60 frames a second.
        const double spent = Seconds(start, SDL_GetPerformanceCounter());
        if (spent < kFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
        }
    }
}
#endif

} // namespace

int RunWindowApp(Engine& engine, const WindowAppOptions& options) {
    std::unique_ptr<Window> window = Window::Open(options.window);
    if (!window) {
        return 1;
    }
    engine.SetScreenSize(window->screenRect().size);
    engine.SetSafeAreaInsets(window->safeAreaInsets());
    if (options.record) {
        options.record({WindowInput::Kind::ScreenSize, window->screenRect().size, false, Key::Other, 0});
    }
    auto loop = std::make_unique<FrameLoop>(engine, std::move(window), options);
    if (options.start) {
        options.start();
    }
    return RunFrames(std::move(loop));
}

} // namespace engine::render
