#include "engine/render/art_library.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/platform/regular_file.h"

namespace engine::render {
namespace {

constexpr size_t kRasterBudgetBytes = 256u << 20;
// Far larger than any picture of the game: a wrong file is drawn as a placeholder, not read into memory.
constexpr size_t kMaxArtFileBytes = 16u << 20;

SurfacePtr Checkerboard() {
    // Magenta and dark squares: impossible to mistake for finished art.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return surface;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 dark = SDL_MapRGBA(surface->format, 40, 0, 40, 255);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels[y * surface->pitch / 4 + x] = ((x / 4 + y / 4) % 2 == 0) ? magenta : dark;
        }
    }
    return surface;
}

} // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::filesystem::path artFolder)
    : renderer_(renderer), folder_(std::move(artFolder)), rasters_(kRasterBudgetBytes) {
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (white) {
        SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        white_ = MakeTexture(white.get());
    }
    SurfacePtr checker = Checkerboard();
    placeholder_ = MakeTexture(checker.get());
    // The placeholder shows its squares crisply at any size.
    SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
}

TexturePtr ArtLibrary::MakeTexture(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

const ArtLibrary::Source* ArtLibrary::FindSource(const std::string& name) {
    auto found = sources_.find(name);
    if (found == sources_.end()) {
        std::optional<Source> source;
        const std::filesystem::path svg = folder_ / (name + ".svg");
        const std::filesystem::path png = folder_ / (name + ".png");
        platform::FileFault fault;
        std::filesystem::path tried = svg;
        if (auto bytes = platform::ReadRegularFile(svg, kMaxArtFileBytes, fault)) {
            // A cut-off file is the usual way a drawing breaks; it never reaches the rasteriser, which leaks a
            // little on every document it cannot parse.
            if (bytes->find("<svg") != std::string::npos && bytes->find("</svg>") != std::string::npos) {
                source = Source{std::move(*bytes), true};
            } else {
                fault.reason = "not a whole SVG document";
            }
        } else if (fault.kind == platform::FileFault::Kind::Absent) {
            tried = png;
            if (auto bitmap = platform::ReadRegularFile(png, kMaxArtFileBytes, fault)) {
                source = Source{std::move(*bitmap), false};
            }
        }
        if (!source && fault.kind == platform::FileFault::Kind::Absent) {
            Log::Warning("art not found: " + svg.string() + " (drawn as a placeholder)");
        } else if (!source) {
            Log::Warning("art unreadable: " + tried.string() + ": " + fault.reason + " (drawn as a placeholder)");
        }
        found = sources_.emplace(name, std::move(source)).first;
    }
    return found->second ? &*found->second : nullptr;
}

TexturePtr ArtLibrary::Rasterise(const std::string& name, const Source& source, int width, int height) {
    // SDL gives no stream over an empty file (and closing none would crash): that is unreadable art too.
    SDL_RWops* stream = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SurfacePtr surface;
    if (stream != nullptr) {
        surface.reset(source.svg ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_Load_RW(stream, 0));
        SDL_RWclose(stream);
    }
    if (!surface) {
        unreadable_.insert(name);
        Log::Warning("art unreadable: " + name + ": " + IMG_GetError() + " (drawn as a placeholder)");
        return nullptr;
    }
    return MakeTexture(surface.get());
}

SDL_Texture* ArtLibrary::Picture(const std::string& name, float width, float height) {
    if (name.empty()) {
        return white_.get();
    }
    const Source* source = FindSource(name);
    if (source == nullptr || unreadable_.count(name) != 0) {
        return placeholder_.get();
    }
    // A bitmap has one size; a drawing is rasterised at the size it is shown.
    const int w = source->svg ? RasterSize(width) : 0;
    const int h = source->svg ? RasterSize(height) : 0;
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    SDL_Texture* texture = rasters_.Get(key, [&] { return Rasterise(name, *source, w, h); });
    return texture != nullptr ? texture : placeholder_.get();
}

} // namespace engine::render
