/*
 * Drives a VideoOverlayView over a plain red game and checks what it draws and which pointer
 * events it takes. The fixture opens a window without a display, has an engine show one red screen
 * and hangs the view on the renderer. FakeVideo's shown value is the switch both tests share:
 * empty means no video. Drawing is judged from pixels read back through a screenshot, input from
 * TakePointer's result together with the counts of closes and clicks.
 */
#include "engine/render/video_overlay_view.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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

class FakeVideo final : public VideoOverlay {
public:
    const std::optional<AdOverlay>& overlay() const override { return shown; }
    void Close() override {
        // Closing empties shown as well as counting, so after a close the view finds no video.
        ++closes;
        shown.reset();
    }
    void Click() override { ++clicks; }

    std::optional<AdOverlay> shown;
    int closes = 0;
    int clicks = 0;
};

// A game screen of one red colour in a window on SDL's offscreen driver, with the video view on top.
class VideoOverlayViewTest : public ::testing::Test {
protected:
    static constexpr Vec2 kSize{200, 400};

    void SetUp() override {
        // SDL reads the driver's name when its video part starts, so this has to come before the
        // window opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Window::Open({"test", kSize});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null window.
        ASSERT_NE(window, nullptr);
        engine.SetScreenSize(window->pixelSize());
        engine.RegisterScreen("Test", [](Screen& screen) { ui::CreateCamera(screen, 5).background = kRed; });
        engine.LoadScreen("Test");
        renderer = std::make_unique<Renderer>(engine, *window, std::filesystem::temp_directory_path());
        view.emplace(video, window->renderer(), renderer->text());
        renderer->DrawOnTop(&*view);
    }

    /// The colour of a pixel of the frame as drawn now, read back through a screenshot.
    SDL_Color PixelAt(int x, int y) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("tumblo-video-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                                     .string();
        EXPECT_TRUE(renderer->Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        std::filesystem::remove(path);
        if (loaded == nullptr) {
            // The ASSERT macros return without a value and cannot stand in a function that returns
            // a colour, so the failure is recorded here and the caller gets all zeros.
            ADD_FAILURE() << "cannot read back " << path;
            return {};
        }
        SDL_Color colour{};
        // The pitch counts bytes, so dividing by four turns the row's offset into an index of
        // pixels: with rows of 800 bytes, (5, 395) is element 79005.
        const Uint32 pixel = static_cast<const Uint32*>(loaded->pixels)[y * loaded->pitch / 4 + x];
        SDL_GetRGB(pixel, loaded->format, &colour.r, &colour.g, &colour.b);
        SDL_FreeSurface(loaded);
        return colour;
    }

    static constexpr Color kRed = Color::Hex(0xff0000);
    Engine engine{std::make_unique<FakeClock>()};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    FakeVideo video;
    // Built in SetUp because it needs the window's renderer; declared after the video so that it
    // is destroyed before it.
    std::optional<VideoOverlayView> view;
};

TEST_F(VideoOverlayViewTest, the_video_covers_the_whole_game_with_its_progress) {
    EXPECT_EQ(PixelAt(5, 395).r, 255) << "no video: the game shows";
    video.shown = AdOverlay{"unit", 5, 10, false};
    const SDL_Color corner = PixelAt(5, 395);
    EXPECT_LT(corner.r, 40);
    // The progress bar runs along under the picture, half gold after half the video.
    const int barY = static_cast<int>(0.66f * kSize.y + 0.03f * kSize.x + 0.009f * kSize.x);
    // The row comes to 264 + 6 + 1.8, cut to 271. The columns are 60 and 160, one on each side of
    // the halfway point at 100.
    const SDL_Color played = PixelAt(static_cast<int>(0.3f * kSize.x), barY);
    const SDL_Color toPlay = PixelAt(static_cast<int>(0.8f * kSize.x), barY);
    EXPECT_GT(played.r, 200);
    // The game's red has no green in it, so this tells the gold bar from the game showing through.
    EXPECT_GT(played.g, 180);
    EXPECT_LT(toPlay.g, 120);
}

TEST_F(VideoOverlayViewTest, taps_go_to_the_close_control_or_the_video_and_never_to_the_game) {
    const Vec2 close = VideoOverlayView::CloseCentre(kSize);
    const Vec2 elsewhere{100, 300};
    EXPECT_FALSE(view->TakePointer(elsewhere, true, kSize)) << "no video: the game gets the press";
    EXPECT_FALSE(view->TakePointer(elsewhere, false, kSize));

    video.shown = AdOverlay{"unit", 5, 10, false};
    EXPECT_TRUE(view->TakePointer(elsewhere, true, kSize));
    EXPECT_TRUE(view->TakePointer(elsewhere, false, kSize));
    EXPECT_EQ(video.clicks, 1);
    EXPECT_EQ(video.closes, 0);

    EXPECT_TRUE(view->TakePointer(close, true, kSize));
    EXPECT_TRUE(view->TakePointer(close, false, kSize));
    EXPECT_EQ(video.closes, 1);
    EXPECT_EQ(video.clicks, 1);

    // A press the video took keeps its release even when the video has gone meanwhile.
    video.shown = AdOverlay{"unit", 0, 10, true};
    EXPECT_TRUE(view->TakePointer(elsewhere, true, kSize));
    video.shown.reset();
    EXPECT_TRUE(view->TakePointer(elsewhere, false, kSize));
    // The earlier press was owed one release only; a further one without a press goes to the game.
    EXPECT_FALSE(view->TakePointer(elsewhere, false, kSize));
}

} // namespace
