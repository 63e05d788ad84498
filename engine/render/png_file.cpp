#include "engine/render/png_file.h"

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>
#endif

#include <string>

namespace engine::render {

Result<> WritePng(const SDL_Surface& frame, const std::filesystem::path& file) {
    if (frame.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return Fault{file.string() + ": the frame is not in the renderer's read-back format"};
    }
#ifdef __EMSCRIPTEN__
    // A web page's image library has no libpng beside it; its screenshots are rare and stay in the page's memory.
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&frame), file.c_str()) != 0) {
        return Fault{file.string() + ": " + SDL_GetError()};
    }
#else
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.w);
    image.height = static_cast<png_uint_32>(frame.h);
    // ARGB8888 lies in memory as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (png_image_write_to_file(&image, file.c_str(), 0, frame.pixels, frame.pitch, nullptr) == 0) {
        const std::string reason = image.message;
        png_image_free(&image);
        return Fault{file.string() + ": " + reason};
    }
#endif
    return {};
}

} // namespace engine::render
