/*
 * Draws screens built by the tests and judges them by the pixels of a screenshot, by the log and
 * by the raster counts of the art library. The fixture opens a window of 200 by 400 pixels, gives
 * the engine its size and puts a renderer on both, with a temporary folder for pictures. A test
 * calls Show to build a screen, then Draw or Capture; a screenshot draws the screen by itself, so
 * Capture needs no Draw before it. One test goes the other way and sends SDL events through the
 * window to the engine.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/build.h"
#include "engine/ui/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screenshot_requests.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A window on SDL's offscreen driver (no display needed) showing a screen the test builds, with pictures from a
// folder of its own.
class RendererTest : public ::testing::Test {
protected:
    // With a camera of size 5 the 400 pixels of height show 10 world units, which makes 40 pixels
    // a unit: a sprite 4 units wide is 160 pixels wide.
    static constexpr Vec2 kSize{200, 400};

    void SetUp() override {
        // SDL reads the variable when its video part starts, so it has to be set before the window
        // opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        folder = std::filesystem::temp_directory_path() /
                 ("tumblo-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        WritePicture("square", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                               R"(<rect width="10" height="10" fill="#ffffff"/></svg>)");
        window = Window::Open({"test", kSize});
        ASSERT_NE(window, nullptr);
        // The engine learns the size in pixels before a test builds its screen, and the renderer
        // is made last because it takes both the engine and the window.
        engine.SetScreenSize(window->pixelSize());
        renderer = std::make_unique<Renderer>(engine, *window, folder);
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
        std::filesystem::remove_all(folder);
    }

    void WritePicture(const std::string& name, const std::string& svg) {
        std::ofstream(folder / (name + ".svg")) << svg;
    }

    // Registers the builder under one fixed name and loads it at once. The builder has run when
    // this returns, so a test may look up its objects straight away. A second call in one test
    // takes the place of the first.
    Screen& Show(std::function<void(Screen&)> build) {
        engine.RegisterScreen("Test", std::move(build));
        engine.LoadScreen("Test");
        return *engine.screen();
    }

    // The frame as drawn now, read back through a screenshot.
    struct Frame {
        std::vector<Rgb> pixels;
        int width = 0;
        // Rows lie one after another, so (100, 200) in a frame 200 wide is entry 40,100. A frame
        // that could not be read answers black; otherwise the point must lie inside the picture.
        Rgb At(int x, int y) const { return pixels.empty() ? Rgb{} : pixels[static_cast<size_t>(y * width + x)]; }
    };
    // The loaded surface and its converted copy are both freed here, and rows are stepped by the
    // pitch, which may exceed the width times four. A screenshot that cannot be loaded fails the
    // test and gives an empty frame.
    Frame Capture() {
        const std::string path = (folder / "frame.png").string();
        EXPECT_TRUE(renderer->Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << "cannot read back " << path;
            return {};
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        Frame frame;
        frame.width = rgba->w;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                frame.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
            }
        }
        SDL_FreeSurface(rgba);
        return frame;
    }
    // Takes a whole screenshot for one pixel, which draws the screen again; checks on several
    // points of the same picture can share one Capture, and raster counts are best read first.
    Rgb PixelAt(int x, int y) { return Capture().At(x, y); }

    Engine engine{std::make_unique<FakeClock>()};
    std::filesystem::path folder;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// The popup is blue at alpha 0.5 over a red board: 255 * 0.5 gives about 128 of red and of blue in
// the middle. The board is 20 units, or 800 pixels, wide and fills the window, so the corner
// outside the popup stays pure red.
TEST_F(RendererTest, canvas_covers_the_world_and_colours_tint_with_their_alpha) {
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        ui::CreateSprite(screen, "Board", "square", {20, 20}).color = Color::Hex(0xff0000);
        DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
        ui::CreateImage(canvas, "Popup", "square", {400, 400}).color = Color::Hex(0x0000ff, 0.5f);
    });
    const Frame frame = Capture();
    const Rgb middle = frame.At(100, 200);
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    const Rgb corner = frame.At(5, 5);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.b, 0);
}

TEST_F(RendererTest, world_sprites_draw_by_sorting_order) {
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5);
        // Front is made first, so drawing in the order of creation would put Back's green on top
        // and leave no red in the middle.
        ui::CreateSprite(screen, "Front", "square", {2, 2}).sortingOrder = 1;
        ui::CreateSprite(screen, "Back", "square", {2, 2}).color = Color::Hex(0x00ff00);
        screen.Find("Front")->GetComponent<ui::Sprite>()->color = Color::Hex(0xff0000);
    });
    EXPECT_EQ(PixelAt(100, 200).r, 255);
}

TEST_F(RendererTest, missing_art_shows_a_placeholder_and_logs_once) {
    LogCapture log;
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        // At 10 by 20 units the sprite is 400 by 800 pixels, so its placeholder covers the pixel
        // looked at below.
        ui::CreateSprite(screen, "Ghost", "nowhere/ghost", {10, 20});
    });
    renderer->Draw();
    renderer->Draw();
    int lines = 0;
    for (const std::string& line : log.lines()) {
        lines += line.find("nowhere/ghost") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    // The remainder by 215 takes both shades to 40: 255 - 215 = 40, and 40 stays 40. The black
    // background gives 0, so a sprite left undrawn fails.
    EXPECT_EQ(PixelAt(100, 200).r % 215, 40); // magenta (255) or dark (40) squares
}

TEST_F(RendererTest, cut_off_art_shows_a_placeholder_and_logs_once) {
    LogCapture log;
    WritePicture("broken", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width=)");
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        ui::CreateSprite(screen, "Broken", "broken", {10, 20});
    });
    renderer->Draw();
    // Doubling the scale asks for the picture at another size, so the second draw does not simply
    // repeat the first; the file must still not be reported again.
    engine.screen()->Find("Broken")->SetLocalScale({2, 2, 1});
    renderer->Draw();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("art unreadable") != std::string::npos; }),
              1);
    EXPECT_EQ(PixelAt(100, 200).r % 215, 40); // magenta (255) or dark (40) squares
}

TEST_F(RendererTest, an_empty_bitmap_shows_a_placeholder_and_logs_once) {
    LogCapture log;
    std::ofstream(folder / "empty.png").flush();
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        ui::CreateSprite(screen, "Empty", "empty", {10, 20});
    });
    renderer->Draw();
    renderer->Draw();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("art unreadable") != std::string::npos; }),
              1);
    EXPECT_EQ(PixelAt(100, 200).r % 215, 40); // magenta (255) or dark (40) squares
}

// A named pipe at a picture's name, a drawing's or a bitmap's, would hold the frame at its opening for ever.
TEST_F(RendererTest, art_that_is_not_a_regular_file_shows_a_placeholder_and_logs_once) {
    for (const char* file : {"pipe.svg", "piped.png"}) {
        ASSERT_EQ(::mkfifo((folder / file).c_str(), 0600), 0);
        const std::string name = std::filesystem::path(file).stem();
        LogCapture log;
        Show([&name](Screen& screen) {
            ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
            ui::CreateSprite(screen, "Piped", name, {10, 20});
        });
        renderer->Draw();
        renderer->Draw();
        // The count is of whole lines equal to this one, so the path, the reason and the ending
        // have to match.
        const std::string line =
            "warning: art unreadable: " + (folder / file).string() + ": not a regular file (drawn as a placeholder)";
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), line), 1) << file;
        EXPECT_EQ(PixelAt(100, 200).r % 215, 40) << file;
    }
}

TEST_F(RendererTest, pictures_are_rasterised_at_the_drawn_size_and_kept) {
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5);
        ui::CreateSprite(screen, "Ball", "square", {1, 1});
    });
    renderer->Draw();
    renderer->Draw();
    // A size of 1 unit is 40 pixels, drawn twice from one raster. At scale 3 it is 120 pixels,
    // more than twice 40, so a second raster is made; back at scale 1 the first is still there and
    // the count stays 2.
    EXPECT_EQ(renderer->art().rasterCount(), 1u);
    DisplayObject& ball = *engine.screen()->Find("Ball");
    ball.SetLocalScale({3, 3, 1});
    renderer->Draw();
    EXPECT_EQ(renderer->art().rasterCount(), 2u);
    ball.SetLocalScale({1, 1, 1});
    renderer->Draw();
    EXPECT_EQ(renderer->art().rasterCount(), 2u);
}

// The largest picture of a first frame would hold it up alone: that frame draws it from a stand-in of half its size
// while its own raster is made beside, and the next frame draws that, the stand-in gone. Smaller ones come at once.
TEST_F(RendererTest, a_first_frame_draws_its_largest_picture_from_a_half_size_stand_in_and_the_next_its_own) {
    ArtLibrary& art = renderer->art();
    const auto widthOf = [&art](float width) {
        int w = 0;
        SDL_QueryTexture(art.Picture("square", width, width), nullptr, nullptr, &w, nullptr);
        return w;
    };
    art.Want("square", 600, 600);
    art.Want("square", 20, 20);
    art.RasteriseWanted();
    EXPECT_EQ(widthOf(600), (RasterSize(600) + 1) / 2);
    EXPECT_EQ(widthOf(20), 20);
    art.EndFrame();
    EXPECT_EQ(widthOf(600), RasterSize(600));
    EXPECT_EQ(art.rasterCount(), 2u);
}

// A popup growing open asks for a new size every frame: it is drawn from the rasters at hand while they are at least
// half the size asked for, so its opening makes a few rasters, not one a frame; once it holds still, it is drawn at
// its own size.
TEST_F(RendererTest, a_picture_growing_open_is_drawn_from_a_few_rasters) {
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        ui::CreateSprite(screen, "Popup", "square", {4, 4}); // 160 pixels wide at rest
    });
    DisplayObject& popup = *engine.screen()->Find("Popup");
    // The sprite grows from about 5 pixels to 160, thirty times. If a raster serves until the size
    // passes twice its own, that is about five doublings, so six rasters or so; the limit of 8
    // leaves some room, where one a frame would make 30.
    for (int frame = 1; frame <= 30; ++frame) {
        const float scale = static_cast<float>(frame) / 30.0f;
        popup.SetLocalScale({scale, scale, 1});
        renderer->Draw();
    }
    const size_t whileGrowing = renderer->art().rasterCount();
    EXPECT_LE(whileGrowing, 8u);
    renderer->Draw();
    renderer->Draw();
    EXPECT_EQ(renderer->art().rasterCount(), whileGrowing + 1); // its own size, once it held
    // At rest the sprite spans pixels 20 to 180, so x = 100 is white and x = 10 shows the black
    // background.
    EXPECT_EQ(PixelAt(100, 200).g, 255);
    EXPECT_EQ(PixelAt(10, 200).g, 0);
}

// Leaving a screen drops the rasters that only it drew; those the new one draws too are kept.
TEST_F(RendererTest, leaving_a_screen_drops_what_only_it_showed) {
    WritePicture("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/>)"
                         R"(</svg>)");
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5);
        ui::CreateSprite(screen, "Both", "square", {1, 1});
        ui::CreateSprite(screen, "Only", "disc", {2, 2});
    });
    renderer->Draw();
    EXPECT_EQ(renderer->art().rasterCount(), 2u);
    // Both keeps its picture and size across the screens, so its raster can be used again; disc is
    // not drawn on the new screen and is gone once that screen has drawn a frame.
    engine.RegisterScreen("Other", [](Screen& screen) {
        ui::CreateCamera(screen, 5);
        ui::CreateSprite(screen, "Both", "square", {1, 1});
    });
    engine.LoadScreen("Other");
    renderer->Draw();
    EXPECT_EQ(renderer->art().rasterCount(), 1u);
}

// The rasters kept stay within the budget (16 MiB for a small window) once a frame is drawn, dropping those drawn
// longest ago; but whatever one frame draws is kept, even past the budget.
TEST_F(RendererTest, rasters_kept_stay_within_the_budget_but_a_frame_keeps_all_it_draws) {
    constexpr size_t kBudget = 16u << 20;
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5);
        for (int i = 0; i < 5; ++i) {
            // The widths run from 1,040 to 1,360 pixels at 1,040 high, so the five sprites ask for
            // five different sizes. At four bytes a pixel they come to about 25 million bytes,
            // against a budget of 16,777,216.
            ui::CreateSprite(screen, "Big", "square", {26 + 2 * static_cast<float>(i), 26}); // over 1,000 pixels
        }
    });
    for (int frame = 0; frame < 6; ++frame) { // a frame makes one sharper raster once it has spent its time
        renderer->Draw();
    }
    EXPECT_EQ(renderer->art().rasterCount(), 5u);
    EXPECT_GT(renderer->art().rasterBytes(), kBudget);
    for (DisplayObject* big : engine.screen()->FindAll("Big")) {
        big->SetActive(false);
    }
    for (int frame = 0; frame < 8; ++frame) {
        // These are 800 to 1,080 pixels wide and 800 high, about 2.6 to 3.5 million bytes each and
        // 24 million together, so some must be dropped along the way. Hiding a sprite after its
        // two draws takes it out of the next frame, which is what allows its raster to go.
        ui::Sprite& next = ui::CreateSprite(*engine.screen(), "Next", "square", {20 + static_cast<float>(frame), 20});
        renderer->Draw();
        renderer->Draw();
        EXPECT_LE(renderer->art().rasterBytes(), kBudget) << "frame " << frame;
        next.object().SetActive(false);
    }
}

TEST_F(RendererTest, label_text_stays_in_its_rectangle) {
    ui::Label* label = nullptr;
    Show([&label](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
        label = &ui::CreateLabel(canvas, "Counter", "1,250", 300, {1000, 400});
    });
    // The label spans pixels 20–180 across and 140–260 down; its text is white on black.
    const Frame frame = Capture();
    // 35 points on the middle row are tried; digits have gaps between their strokes, so more than
    // 3 lit ones are enough to show that text is there.
    int lit = 0;
    for (int x = 30; x < 170; x += 4) {
        lit += frame.At(x, 200).r > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 3);
    EXPECT_EQ(frame.At(100, 100).r, 0);
    label->text = "";
    EXPECT_EQ(PixelAt(100, 200).r, 0);
}

TEST_F(RendererTest, a_number_too_long_for_its_label_shrinks_into_it) {
    Show([](Screen& screen) {
        ui::CreateCamera(screen, 5).background = Color::Hex(0x000000);
        DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
        // 1,000 × 400 canvas units: pixels 20–180 across, 140–260 down. At 300 units the number is far wider.
        ui::CreateLabel(canvas, "Counter", "1,234,567,890", 300, {1000, 400});
    });
    const Frame frame = Capture();
    int lit = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 20 && x < 180 && y >= 140 && y < 260;
            if (frame.At(x, y).r > 128) {
                EXPECT_TRUE(inside) << "text at " << x << ", " << y;
                ++lit;
            }
        }
    }
    EXPECT_GT(lit, 100) << "the number is drawn";
}

// "400 / 1h": a layout group that fits its labels places each word after the text drawn before it, whatever its
// length, from the first screenshot on.
TEST_F(RendererTest, a_group_that_fits_its_labels_follows_the_drawn_text) {
    ui::Label* value = nullptr;
    ui::Label* period = nullptr;
    Show([&](Screen& screen) {
        ui::CreateCamera(screen, 5);
        DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
        ui::RectTransform& line = ui::CreateRect(canvas, "Line", {1000, 200});
        auto& group = line.object().AddComponent<ui::HorizontalLayoutGroup>();
        group.spacing = 20;
        group.horizontalAlignment = ui::HorizontalAlignment::Left;
        group.fitLabels = true;
        for (ui::Label** label : {&value, &period}) {
            *label = &ui::CreateLabel(line.object(), "Word", "15", 100, {450, 200});
            (*label)->horizontalAlignment = ui::HorizontalAlignment::Left;
        }
    });
    // The position is the middle of the label's rectangle, 450 wide, so taking off 225 gives its
    // left edge. The line's own left edge is at -500: a first word 110 wide puts the second at
    // -500 + 110 + 20 = -370.
    const auto periodLeft = [&] { return period->object().localPosition().x - 225; };
    // Drawing measures the text and sets drawnWidth, so a frame has to be taken before the widths
    // are read.
    Capture();
    EXPECT_GT(value->drawnWidth, 50);
    EXPECT_LT(value->drawnWidth, 200) << "two digits at 100 units";
    EXPECT_NEAR(periodLeft(), -500 + value->drawnWidth + 20, 1);
    value->text = "2,500";
    Capture();
    EXPECT_GT(value->drawnWidth, 250);
    EXPECT_NEAR(periodLeft(), -500 + value->drawnWidth + 20, 1) << "the gap stays the same";
}

// A window wider than the game's screen: the stripes beside it show the camera's backdrop, darkened, not black.
TEST(RendererStripes, show_the_backdrop_darkened_beside_the_game) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tumblo-render-stripes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20">)"
                                         R"(<rect width="10" height="20" fill="#ff0000"/></svg>)";
    Engine engine{std::make_unique<FakeClock>()};
    struct Case {
        const char* backdrop;
        int red;
    };
    // The game's screen has an aspect of 0.5, so it is 200 wide in the middle of the 400 and the
    // stripes are pixels 0 to 99 and 300 to 399. A red of 255 in the backdrop comes out near 112
    // there, about 0.44 of it.
    for (const Case& c : {Case{"sky", 112}, Case{"", 0}}) {
        auto window = Window::Open({"test", {400, 400}, 0.5f});
        ASSERT_NE(window, nullptr);
        engine.SetScreenSize(window->screenRect().size);
        Renderer renderer(engine, *window, folder);
        engine.RegisterScreen("Test", [&c](Screen& screen) {
            ui::Camera& camera = ui::CreateCamera(screen, 5);
            camera.background = Color::Hex(0x0000ff);
            camera.backdrop = c.backdrop;
        });
        engine.LoadScreen("Test");
        const std::string path = (folder / "frame.png").string();
        ASSERT_TRUE(renderer.Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(frame, nullptr);
        const auto at = [frame](int x, int y) {
            return static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        };
        for (const int x : {20, 380}) {
            EXPECT_NEAR(at(x, 200)[0], c.red, 4) << c.backdrop << " at " << x;
            EXPECT_EQ(at(x, 200)[2], 0) << c.backdrop << " at " << x;
        }
        EXPECT_EQ(at(200, 200)[2], 255) << "the game's own screen between";
        SDL_FreeSurface(frame);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(RendererTest, screenshots_asked_for_by_the_game_are_taken_after_drawing) {
    Show([](Screen& screen) { ui::CreateCamera(screen, 5); });
    const std::filesystem::path path = folder / "TQ_Screenshot_000.png";
    // A request only queues the path. The file is there after TakeRequestedScreenshots, which has
    // to leave the queue empty, or a later call would take the same screenshot again.
    engine.screen()->System<ui::ScreenshotRequests>().Request(path.string());
    renderer->Draw();
    renderer->TakeRequestedScreenshots();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(engine.screen()->System<ui::ScreenshotRequests>().TakeAll().empty());
}

TEST_F(RendererTest, screenshot_to_a_missing_folder_fails_with_a_log_line) {
    LogCapture log;
    Show([](Screen& screen) { ui::CreateCamera(screen, 5); });
    EXPECT_FALSE(renderer->Screenshot((folder / "no" / "such" / "folder.png").string()));
    EXPECT_TRUE(log.Contains("cannot save the screenshot"));
}

// Notes focus and pause calls in the order they come, one word for each, so a test can compare the
// sequence as a string.
class Listener : public Behaviour {
public:
    void OnApplicationFocus(bool focused) override { heard += focused ? "focus " : "blur "; }
    void OnApplicationPause(bool paused) override { heard += paused ? "pause " : "resume "; }
    std::string heard;
};

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

TEST_F(RendererTest, mouse_keys_and_window_events_reach_the_engine) {
    Listener* listener = nullptr;
    Show([&listener](Screen& screen) { listener = &screen.CreateObject("Listener").AddComponent<Listener>(); });
    engine.RunFrames(1);
    listener->heard.clear();
    // The window's own events (shown, restored, exposed) may still be on their way: take them out first, so only the
    // events below reach the engine.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 12;
    press.button.y = 34;
    Push(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(minimise);
    SDL_Event focus{}; // the window showing up focused: the app already is
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(blur);
    // PumpEvents hands the queued events to the engine and answers true while the app should go
    // on; the frame after it makes the input readable. Quit is what turns the answer to false.
    ASSERT_TRUE(window->PumpEvents(engine));
    engine.RunFrames(1);

    ASSERT_EQ(engine.input().pointerEvents().size(), 1u);
    EXPECT_TRUE(engine.input().pointerEvents()[0].down);
    EXPECT_EQ(engine.input().pointerEvents()[0].position, (Vec2{12, 34}));
    EXPECT_TRUE(engine.input().GetKeyDown(Key::Space));
    EXPECT_TRUE(window->minimised());
    // Minimising is heard as a pause and the lost focus as a blur. Focus gained adds no word,
    // because the engine was focused already.
    EXPECT_EQ(listener->heard, "pause blur ");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PumpEvents(engine));
}

} // namespace
