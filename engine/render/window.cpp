/*
 * Opens the SDL window with its renderer and turns SDL events into input, focus, pause and
 * screen-size calls on the engine. The game gets the part of the window that FitScreen allows, so
 * pointer positions are first scaled to pixels and then moved by that part's origin. PumpEvents
 * drains the queue and leaves window events to OnWindowEvent; both also report what they pass on
 * to an optional recorder. focused_ and minimised_ hold the state last told to the engine, so that
 * repeated events do not notify it twice.
 */
#include "engine/render/window.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/log.h"

namespace engine::render {
namespace {

Vec2 PointOf(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Unlisted keys become Other and are still queued, so the game can react to any key.
Key KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return Key::Escape;
    case SDLK_F5:
        return Key::F5;
    default:
        return Key::Other;
    }
}

constexpr const char* kNoDisplay =
    "no display: the game needs a desktop session (X11 or Wayland); set DISPLAY or run it under xvfb-run";

// A variable that is set but empty counts as not set.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Without a display SDL falls back to a driver that draws nowhere, and the game would run unseen until killed.
bool DrawsNowhere(const char* driver) {
    // The driver name may be null, which a string_view must not be built from.
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

} // namespace

// Reads only the environment and does not start SDL, so a DISPLAY that leads nowhere passes here.
// Open looks afterwards at the driver SDL really chose.
Result<> CheckDisplay() {
#ifdef __EMSCRIPTEN__
    // A web page always has its canvas.
    return {};
#else
    if (Named("SDL_VIDEODRIVER") || Named("DISPLAY") || Named("WAYLAND_DISPLAY")) {
        return {};
    }
    return Fault{kNoDisplay};
#endif
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: with origin
// 100 and width 1000, x = 100 is inside and x = 1100 is outside.
bool ScreenRect::Contains(Vec2 point) const {
    return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.x && point.y < origin.y + size.y;
}

// Limits width to height times widestAspect and centres the result at full height. A window of
// 1920 by 1080 with 0.5 gives a screen 540 wide starting at x = 690. A limit of zero or less means
// none.
ScreenRect FitScreen(Vec2 windowPixels, float widestAspect) {
    if (widestAspect <= 0 || windowPixels.x <= windowPixels.y * widestAspect) {
        return {{0, 0}, windowPixels};
    }
    // Whole pixels, so the game's screen and the stripes meet on a pixel edge.
    const float width = std::round(windowPixels.y * widestAspect);
    // When the rest is odd, rounding down gives the extra pixel to the right stripe.
    return {{std::floor((windowPixels.x - width) / 2), 0}, {width, windowPixels.y}};
}

// Returns null when SDL, the window or the renderer cannot be had, with the reason in the log. A
// font library that fails to start is only logged, and the window opens all the same.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the display: ") + SDL_GetError());
        return nullptr;
    }
    // A driver named in SDL_VIDEODRIVER is accepted even if it draws nowhere, since it was asked
    // for.
    if (!Named("SDL_VIDEODRIVER") && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        Log::Error(kNoDisplay);
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    // Smooth scaling for pictures drawn between two raster sizes.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

    // From here on an early return destroys this object, and its destructor shuts the libraries
    // down; the returns above have to clean up themselves.
    std::unique_ptr<Window> window(new Window());
    window->widestAspect_ = options.widestAspect;
#ifdef __EMSCRIPTEN__
    // The page's canvas takes the size its style gives it, at the device's pixels.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
#endif
    window->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           static_cast<int>(options.size.x), static_cast<int>(options.size.y), flags));
    if (!window->window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    window->renderer_.reset(
        SDL_CreateRenderer(window->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Falls back to drawing in software, without asking for vsync, when no accelerated renderer is
    // to be had.
    if (!window->renderer_) {
        window->renderer_.reset(SDL_CreateRenderer(window->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!window->renderer_) {
        Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window->renderer_.get(), &info) == 0) {
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Debug(std::string("renderer: ") + info.name + (vsync ? " with vsync" : ""));
    }
    // Needed for translucent rectangles and untextured triangles; SDL's default would write them
    // opaque.
    SDL_SetRenderDrawBlendMode(window->renderer_.get(), SDL_BLENDMODE_BLEND);
    return window;
}

Window::~Window() {
    // The renderer belongs to the window, so it goes first, and both go before the video subsystem
    // stops.
    renderer_.reset();
    window_.reset();
    IMG_Quit();
    TTF_Quit();
    // A sound device opened beside the window is not the window's to close: it goes with its output.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Shuts SDL down completely only if no other subsystem is still running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

Vec2 Window::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return PointOf(width, height);
}

// Converts window units, in which SDL reports the mouse, to output pixels. With a window 400 wide
// and an output 800 wide, x = 100 becomes 200. They differ on high-density displays.
Vec2 Window::PixelsOf(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const Vec2 pixels = pixelSize();
    // A window without a size would mean dividing by zero, so the point passes unchanged.
    if (width <= 0 || height <= 0) {
        return PointOf(x, y);
    }
    return {static_cast<float>(x) * pixels.x / static_cast<float>(width),
            static_cast<float>(y) * pixels.y / static_cast<float>(height)};
}

#ifdef __EMSCRIPTEN__
// One side of the page's safe area (left, top, right, bottom), in CSS pixels, as the page measures it (web/page.js).
EM_JS(double, PageSafeAreaInset, (int side), { return Module.safeAreaInsets ? Module.safeAreaInsets()[side] : 0; });

ScreenInsets Window::safeAreaInsets() const {
    // The page measures its safe areas in CSS pixels (tumblo.js: Module.safeAreaInsets).
    const auto side = [](int index) { return static_cast<float>(PageSafeAreaInset(index)); };
    // Converting the point (1000, 1000) and dividing by 1000 gives the pixels per window unit on
    // each axis.
    const Vec2 scale = PixelsOf(1000, 1000) * 0.001f;
    const ScreenInsets page{side(0) * scale.x, side(1) * scale.y, side(2) * scale.x, side(3) * scale.y};
    // Only the part over the game's screen counts; the stripes beside it are the window's.
    const ScreenRect shown = screenRect();
    const Vec2 pixels = pixelSize();
    // Takes the stripe's width off the inset: with a stripe of 100, an inset of 120 leaves 20 and
    // one of 60 leaves 0. Top and bottom stay whole because the screen fills the window's height.
    return {std::max(0.0f, page.left - shown.origin.x), page.top,
            std::max(0.0f, page.right - (pixels.x - shown.origin.x - shown.size.x)), page.bottom};
}
#else
ScreenInsets Window::safeAreaInsets() const {
    return {};
}
#endif

void Window::Resize(Vec2 size) {
    SDL_SetWindowSize(window_.get(), static_cast<int>(size.x), static_cast<int>(size.y));
}

// Empties the event queue and returns false if the window was asked to close; events queued behind
// the quit are still handled. The filter sees button events before the game, and its true keeps
// them from both the engine and the recorder.
bool Window::PumpEvents(Engine& engine, const PointerFilter& filter, const InputRecorder& record) {
    Input& input = engine.input();
    auto tell = [&record](WindowInput::Kind kind, Vec2 at = {}, bool flag = false, Key key = Key::Other) {
        if (record) {
            record({kind, at, flag, key, 0});
        }
    };
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // With the screen starting at x = 100, a press at 50 is dropped before the filter
                // is asked, while a release there goes on as x = -50.
                const ScreenRect shown = screenRect();
                const Vec2 at = PixelsOf(event.button.x, event.button.y);
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // A press on the stripes touches nothing; a release there still ends a press.
                if ((!down || shown.Contains(at)) && !(filter && filter(at - shown.origin, down))) {
                    input.QueuePointer(at - shown.origin, down);
                    tell(WindowInput::Kind::Pointer, at - shown.origin, down);
                }
            }
            break;
        case SDL_MOUSEMOTION: {
            // Moves skip the filter and the bounds check, so positions can be negative or beyond
            // the screen.
            const Vec2 at = PixelsOf(event.motion.x, event.motion.y) - screenRect().origin;
            input.QueueMove(at);
            tell(WindowInput::Kind::Move, at);
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key down makes SDL repeat the event; only the first one counts.
            if (event.key.repeat == 0) {
                input.QueueKey(KeyOf(event.key.keysym.sym));
                tell(WindowInput::Kind::Key, {}, false, KeyOf(event.key.keysym.sym));
            }
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window, engine, record);
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::OnWindowEvent(const SDL_WindowEvent& event, Engine& engine, const InputRecorder& record) {
    auto tell = [&record](WindowInput::Kind kind, Vec2 at, bool flag) {
        if (record) {
            record({kind, at, flag, Key::Other, 0});
        }
    };
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Compares with the state last told, so a focus loss that follows the hidden-page case
        // below is not reported again.
        if (const bool focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED; focused != focused_) {
            focused_ = focused;
            engine.NotifyFocus(focused);
            tell(WindowInput::Kind::Focus, {}, focused);
        }
        break;
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_HIDDEN:
        // A hidden page is a phone's app switch: the focus goes, then the app goes to the background.
        Log::Debug("the page is hidden: the game pauses");
        if (focused_) {
            focused_ = false;
            engine.NotifyFocus(false);
            tell(WindowInput::Kind::Focus, {}, false);
        }
        [[fallthrough]];
#endif
    case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising is the desktop's home button: the app goes to the background.
        if (!minimised_) {
            minimised_ = true;
            engine.NotifyPause(true);
            tell(WindowInput::Kind::Pause, {}, true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        // One return can bring both events; the first clears the flag and the second then does
        // nothing.
        if (minimised_) {
            minimised_ = false;
            engine.NotifyPause(false);
            tell(WindowInput::Kind::Pause, {}, false);
        }
#ifdef __EMSCRIPTEN__
        if (event.event == SDL_WINDOWEVENT_SHOWN) {
            Log::Debug("the page is shown: the game goes on");
        }
        // Gives back the focus taken when the page was hidden, after the pause has ended: the
        // reverse of the order on leaving.
        if (event.event == SDL_WINDOWEVENT_SHOWN && !focused_) {
            focused_ = true;
            engine.NotifyFocus(true);
            tell(WindowInput::Kind::Focus, {}, true);
        }
#endif
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The engine and the recorder get the size of the game's screen, not the window's. The
        // insets are passed on as well because they depend on the same rectangle.
        engine.SetScreenSize(screenRect().size);
        engine.SetSafeAreaInsets(safeAreaInsets());
        tell(WindowInput::Kind::ScreenSize, screenRect().size, false);
        break;
    default:
        break;
    }
}

} // namespace engine::render
