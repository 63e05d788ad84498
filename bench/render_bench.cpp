// One rendered frame of a busy board: 300 world sprites and 40 interface labels. Needs a display; run it with
//     scripts/run-under-xvfb.sh build/bench/render_bench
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

} // namespace
