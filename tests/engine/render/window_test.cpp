/*
 * Checks how a window fits a game of limited width, first through FitScreen alone and then through
 * a window on SDL's dummy driver. The window tests open one at a chosen size, push SDL events or a
 * resize, and let PumpEvents carry them to the engine, which works in the coordinates of the band
 * that shows the game. That band decides the engine's screen size, the pointer positions and where
 * the game's pixels lie in a screenshot. One further test covers a sound device that must outlive
 * the window.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/build.h"

using namespace engine;
using namespace engine::render;

namespace {

// Width over height, about 0.462: the widest shape the game is shown in.
constexpr float kPortrait = 414.0f / 896.0f;

TEST(FitScreenTest, the_game_takes_the_whole_window_up_to_its_widest_shape_and_a_centred_band_beyond) {
    struct Case {
        Vec2 window;
        float widestAspect;
        ScreenRect expected;
    };
    // The height is kept and the width cut to a whole number: 800 × 0.462 gives 370, and the 230
    // left over make stripes of 115. At 1000 × 600 the width is 277 and the left stripe 361, half
    // of 723 without its fraction. A widest shape of 0 sets no limit.
    const Case cases[] = {
        {{414, 896}, kPortrait, {{0, 0}, {414, 896}}},    // the widest shape itself
        {{300, 896}, kPortrait, {{0, 0}, {300, 896}}},    // narrower: the game's own fitting takes it
        {{600, 800}, kPortrait, {{115, 0}, {370, 800}}},  // squat
        {{1000, 600}, kPortrait, {{361, 0}, {277, 600}}}, // landscape
        {{1000, 600}, 0, {{0, 0}, {1000, 600}}},          // no widest shape
    };
    for (const Case& c : cases) {
        const ScreenRect shown = FitScreen(c.window, c.widestAspect);
        EXPECT_EQ(shown.origin, c.expected.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(shown.size, c.expected.size) << c.window.x << "x" << c.window.y;
    }
}

// A window on SDL's offscreen driver that shows the game no wider than the portrait shape.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void Open(Vec2 size) {
        window = Window::Open({"test", size, kPortrait});
        ASSERT_NE(window, nullptr);
        // The engine is told the band's size, not the window's: 370 × 800 for a window of 600 ×
        // 800.
        engine.SetScreenSize(window->screenRect().size);
    }

    /// The pointer events the engine gets from what the platform queued.
    std::vector<Input::PointerEvent> Pointers() {
        // Pumping hands SDL's queue to the engine's input, and beginning a frame then makes those
        // events the current ones. No engine frame runs, so nothing else consumes them.
        window->PumpEvents(engine);
        engine.input().BeginFrame();
        return engine.input().pointerEvents();
    }

    // Takes window coordinates, stripes included, as the platform would report them. SDL copies
    // the event, so the local one may go.
    static void QueuePress(int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    Engine engine{std::make_unique<FakeClock>()};
    std::unique_ptr<Window> window;
};

// The game's sound device, opened beside the window, is closed by the game after its last save: the window's
// closing leaves it open.
TEST_F(WindowTest, closing_the_window_leaves_a_sound_device_opened_beside_it_open) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    ASSERT_NE(device, 0u) << SDL_GetError();
    Open({414, 896});
    window.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // SDL opens a device paused and reports a closed one as stopped, so paused proves that this
    // one is still open.
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED);
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(WindowTest, a_window_resized_to_a_shape_shows_the_game_as_one_opened_at_that_shape) {
    Open({600, 800});
    const ScreenRect opened = window->screenRect();
    const Vec2 openedScreen = engine.screenSize();
    window.reset();

    Open({414, 896});
    // Makes sure the engine has left the first window's 370 × 800, so that the match below can
    // only come from the resize.
    ASSERT_EQ(engine.screenSize(), (Vec2{414, 896}));
    window->Resize({600, 800});
    // The engine learns of the new size while the events are pumped, not in Resize alone.
    window->PumpEvents(engine);
    EXPECT_EQ(engine.screenSize(), openedScreen);
    EXPECT_EQ(window->screenRect().origin, opened.origin);
    EXPECT_EQ(window->screenRect().size, opened.size);
}

TEST_F(WindowTest, presses_on_the_stripes_touch_nothing_and_the_game_gets_points_of_its_own_screen) {
    Open({600, 800});
    QueuePress(50, 400, true);
    EXPECT_TRUE(Pointers().empty());
    QueuePress(300, 400, true);
    QueuePress(590, 400, false); // a press may end on a stripe
    const auto pointers = Pointers();
    ASSERT_EQ(pointers.size(), 2u);
    // The band starts at 115, so 300 becomes 185. The release at 590 becomes 475, beyond the
    // band's width of 370: it is passed on without being clamped, so a press begun in the game
    // gets its end.
    EXPECT_EQ(pointers[0].position, (Vec2{185, 400}));
    EXPECT_TRUE(pointers[0].down);
    EXPECT_EQ(pointers[1].position, (Vec2{475, 400}));
    EXPECT_FALSE(pointers[1].down);
}

TEST_F(WindowTest, the_stripes_are_black_beside_the_game_and_the_screenshot_is_the_whole_window) {
    Open({600, 800});
    engine.RegisterScreen("Test",
                          [](Screen& screen) { ui::CreateCamera(screen, 5).background = Color::Hex(0xff0000); });
    engine.LoadScreen("Test");
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tumblo-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.png").string();
    {
        // The block ends the renderer before the folder it was given is removed.
        Renderer renderer(engine, *window, folder);
        ASSERT_TRUE(renderer.Screenshot(path));
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // In this format the bytes lie as red, green, blue, alpha on any machine, so the first byte of
    // each four is the red one.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(frame->w, 600);
    EXPECT_EQ(frame->h, 800);
    const auto red = [frame](int x) { return static_cast<const Uint8*>(frame->pixels)[400 * frame->pitch + x * 4]; };
    // The band covers columns 115 to 484, 370 in all; the columns checked are the two on either
    // side of each edge.
    EXPECT_EQ(red(114), 0) << "left stripe";
    EXPECT_EQ(red(115), 255) << "the game's first column";
    EXPECT_EQ(red(484), 255) << "the game's last column";
    EXPECT_EQ(red(485), 0) << "right stripe";
    SDL_FreeSurface(frame);
    std::filesystem::remove_all(folder);
}

} // namespace
