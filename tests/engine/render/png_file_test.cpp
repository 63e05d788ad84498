/*
 * Checks WritePng by writing a small surface, loading the file with SDL_image and comparing it
 * pixel by pixel with the colours it was painted in. A second test aims at a folder that does not
 * exist and looks at the fault that comes back.
 */
#include "engine/render/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/sdl_handles.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
protected:
    PngFileTest() {
        std::string pattern = (fs::temp_directory_path() / "tumblo-png-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~PngFileTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// Every pixel comes back as it was read from the renderer, its colour channels in their places and its alpha kept,
// on rows whose memory is wider than the picture.
TEST_F(PngFileTest, a_frame_written_reads_back_pixel_for_pixel) {
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(frame);
    // The products stay within a byte: x * 36 reaches 216, y * 60 reaches 240 and 255 - x * y goes
    // down to 231. At (2, 1) the colour is 72, 60, 253. Column 3 alone is half transparent, to
    // show that alpha survives.
    const auto colourAt = [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 36), static_cast<Uint8>(y * 60), static_cast<Uint8>(255 - x * y),
                         static_cast<Uint8>(x == 3 ? 128 : 255)};
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Color c = colourAt(x, y);
            // The pitch counts bytes and a pixel takes four, so at a pitch of 28 pixel (3, 2) is
            // entry 56 / 4 + 3 = 17.
            static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] =
                SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a);
        }
    }
    const fs::path file = folder / "frame.png";
    ASSERT_TRUE(WritePng(*frame, file)) << WritePng(*frame, file).fault().line;

    SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    // RGBA32 puts red, green, blue and alpha in this byte order on any machine, so the bytes can
    // be compared by index below, whatever format the loader chose.
    SurfacePtr read(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->w, kWidth);
    ASSERT_EQ(read->h, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Uint8* pixel = static_cast<const Uint8*>(read->pixels) + y * read->pitch + x * 4;
            const SDL_Color c = colourAt(x, y);
            EXPECT_EQ(pixel[0], c.r) << x << "," << y;
            EXPECT_EQ(pixel[1], c.g) << x << "," << y;
            EXPECT_EQ(pixel[2], c.b) << x << "," << y;
            EXPECT_EQ(pixel[3], c.a) << x << "," << y;
        }
    }
}

// A file that cannot be written names itself and why; nothing is left where it was to go.
TEST_F(PngFileTest, a_file_that_cannot_be_written_gives_its_name_and_leaves_nothing) {
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(frame);
    const fs::path file = folder / "no" / "such" / "folder.png";
    const Result<> written = WritePng(*frame, file);
    ASSERT_FALSE(written);
    // A search that may start only at 0 finds the text there or nowhere, so this tests for a
    // prefix.
    EXPECT_EQ(written.fault().line.rfind(file.string() + ": ", 0), 0u) << written.fault().line;
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace engine::render
