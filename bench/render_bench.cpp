// One rendered frame of a busy board: 300 world sprites and 40 interface labels; and the frames of a popup's first
// opening, growing from nothing to its size in half a second, as the game's popups open: its longest frame is the
// stall a player would see. Needs a display; run it with
//     scripts/run-under-xvfb.sh build/bench/render_bench
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/build.h"

namespace {

using namespace engine;

const char* const kPictures[] = {"balls/ball_0", "balls/ball_3", "board/cone_soft", "board/cone_hard",
                                 "board/cone_block"};

void BuildBusyBoard(Screen& screen) {
    ui::CreateCamera(screen, 8);
    ui::CreateSprite(screen, "Background", "board/background", {7.4f, 16}).sortingOrder = -10;
    for (int i = 0; i < 299; ++i) {
        const float x = -3.3f + static_cast<float>(i % 15) * 0.47f;
        const float y = -7 + static_cast<float>(i / 15) * 0.7f;
        ui::Sprite& sprite = ui::CreateSprite(screen, "Sprite", kPictures[i % 5], {0.45f, 0.45f}, {x, y});
        sprite.object().SetLocalRotation(static_cast<float>(i * 37 % 360));
    }
    DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
    for (int i = 0; i < 40; ++i) {
        const float x = -450 + static_cast<float>(i % 4) * 300;
        const float y = -1200 + static_cast<float>(i / 4) * 240;
        ui::CreateLabel(canvas, "Label", "Label " + std::to_string(i) + ": <color=#FFD84D>1,250</color>", 56,
                        {300, 120}, {x, y});
    }
}

struct Scene {
    Scene() : engine(std::make_unique<FakeClock>()) {
        window = render::Window::Open({"render bench", {414, 896}});
        if (!window) {
            return;
        }
        engine.SetScreenSize(window->pixelSize());
        renderer = std::make_unique<render::Renderer>(engine, *window, std::string(TUMBLO_CONTENT_DIR) + "/art");
        engine.RegisterScreen("Busy", BuildBusyBoard);
        engine.LoadScreen("Busy");
        renderer->Draw(); // rasterises the art once, as the first frame of a screen does
    }
    Engine engine;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
};

// A shown frame: with vsync the present waits for the display, so this reads about 16.7 ms at best.
void BM_DrawAndPresentFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError("no display: run under scripts/run-under-xvfb.sh");
        return;
    }
    for (auto _ : state) {
        scene.renderer->Draw();
        scene.renderer->Present();
    }
}
BENCHMARK(BM_DrawAndPresentFrame)->Unit(benchmark::kMillisecond);

// Our share of a frame: the draw list, layout and draw calls (with the software renderer, the pixels too).
void BM_DrawFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.renderer) {
        state.SkipWithError("no display: run under scripts/run-under-xvfb.sh");
        return;
    }
    for (auto _ : state) {
        scene.renderer->Draw();
    }
    scene.renderer->Present();
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// A popup as the game's are made: a panel with a glow behind it, a close button, nine framed items with their
// captions and a red button, all under one object that grows open.
void BuildPopup(Screen& screen) {
    ui::CreateCamera(screen, 8);
    ui::CreateSprite(screen, "Background", "board/background", {7.4f, 16}).sortingOrder = -10;
    DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
    DisplayObject& popup = ui::CreateImage(canvas, "Popup", "popup/panel", {1000, 1500}).object();
    ui::CreateImage(popup, "Glow", "popup/glow", {1200, 1200});
    ui::CreateImage(popup, "Close", "popup/close", {140, 140}, {450, 700});
    for (int i = 0; i < 9; ++i) {
        const Vec2 at{-300 + static_cast<float>(i % 3) * 300, 400 - static_cast<float>(i / 3) * 350};
        ui::CreateImage(popup, "Item", "shop/frame", {260, 300}, at);
        ui::CreateImage(popup, "Ball", "balls/ball_" + std::to_string(i), {160, 160}, at);
        ui::CreateLabel(popup, "Price", std::to_string(1000 * (i + 1)), 48, {240, 60}, at - Vec2{0, 120});
    }
    ui::CreateImage(popup, "Buy", "popup/button_red", {400, 140}, {0, -650});
}

void BM_PopupFirstOpening(benchmark::State& state) {
    std::unique_ptr<render::Window> window = render::Window::Open({"render bench", {414, 896}});
    if (!window) {
        state.SkipWithError("no display: run under scripts/run-under-xvfb.sh");
        return;
    }
    Engine engine(std::make_unique<FakeClock>());
    engine.SetScreenSize(window->pixelSize());
    engine.RegisterScreen("Popup", BuildPopup);
    double longest = 0;
    size_t rasters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadScreen("Popup");
        render::Renderer renderer(engine, *window, std::string(TUMBLO_CONTENT_DIR) + "/art");
        DisplayObject& popup = *engine.screen()->Find("Popup");
        popup.SetLocalScale({0, 0, 1});
        renderer.Draw(); // the screen under the popup, already shown
        state.ResumeTiming();
        for (int frame = 1; frame <= 32; ++frame) {
            const float grown = std::min(1.0f, static_cast<float>(frame) / 30.0f);
            popup.SetLocalScale({grown, grown, 1});
            const auto start = std::chrono::steady_clock::now();
            renderer.Draw();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        rasters = renderer.art().rasterCount();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["rasters"] = static_cast<double>(rasters);
}
BENCHMARK(BM_PopupFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
