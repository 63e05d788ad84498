#include "engine/render/art_library.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/threads.h"

namespace engine::render {
namespace {

// The rasters kept: what about four screens show, and never less than this.
constexpr size_t kScreensOfRasters = 4;
constexpr size_t kLeastRasterBytes = 16u << 20;
// Threads beside the renderer's own that rasterise what a frame shows for the first time.
constexpr size_t kRasterHelpers = 3;
// Without helper threads a screen's first frame waits on every picture it shows: one larger than this many pixels is
// rasterised at half its width and height there (a quarter of the work), and sharpened in the frames after, as a
// growing picture is. The board's background alone takes a phone's page about 65 ms at its full size.
constexpr int kHalvedFromPixels = 256 * 256;
// The time a frame may spend on rasters that only make a drawing sharper.
constexpr double kSharpeningSecondsPerFrame = 0.002;
// A drawing wanted at this many pixels or more, with no raster yet, is first drawn from a stand-in of half its
// size: about a phone's whole screen, which takes as long as all the other pictures of a first frame together.
constexpr int kStandInPixels = 256 * 1024;
// Far larger than any picture of the game: a wrong file is drawn as a placeholder, not read into memory.
constexpr size_t kMaxArtFileBytes = 16u << 20;

std::string KeyOf(const std::string& name, int width, int height) {
    return name + "@" + std::to_string(width) + "x" + std::to_string(height);
}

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
            // The pitch is in bytes and a pixel takes four, hence the division. Squares are 4
            // pixels wide: x = 5, y = 2 gives 1 + 0, which is odd and so dark.
            pixels[y * surface->pitch / 4 + x] = ((x / 4 + y / 4) % 2 == 0) ? magenta : dark;
        }
    }
    return surface;
}

} // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::filesystem::path artFolder)
    : renderer_(renderer), folder_(std::move(artFolder)), rasters_(kLeastRasterBytes) {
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

// Gives null for a null surface or when SDL cannot create the texture, so callers can pass on a
// failed load unchecked.
TexturePtr ArtLibrary::MakeTexture(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (texture) {
        // Without blend mode the transparent parts of a picture would not let the background
        // through.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

Result<ArtLibrary::Source> ArtLibrary::ReadSource(const std::string& name) const {
    const std::filesystem::path svg = folder_ / (name + ".svg");
    const std::filesystem::path png = folder_ / (name + ".png");
    platform::FileFault fault;
    if (auto bytes = platform::ReadRegularFile(svg, kMaxArtFileBytes, fault)) {
        // A cut-off file is the usual way a drawing breaks; it never reaches the rasteriser, which leaks a little on
        // every document it cannot parse.
        if (bytes->find("<svg") == std::string::npos || bytes->find("</svg>") == std::string::npos) {
            return Fault{"art unreadable: " + svg.string() + ": not a whole SVG document"};
        }
        return Source{std::move(*bytes), true};
    }
    if (fault.kind != platform::FileFault::Kind::Absent) {
        return Fault{"art unreadable: " + svg.string() + ": " + fault.reason};
    }
    if (auto bitmap = platform::ReadRegularFile(png, kMaxArtFileBytes, fault)) {
        return Source{std::move(*bitmap), false};
    }
    if (fault.kind != platform::FileFault::Kind::Absent) {
        return Fault{"art unreadable: " + png.string() + ": " + fault.reason};
    }
    return Fault{"art not found: " + svg.string()};
}

const ArtLibrary::Source* ArtLibrary::FindSource(const std::string& name) {
    auto found = sources_.find(name);
    if (found == sources_.end()) {
        std::optional<Source> source;
        if (auto read = ReadSource(name)) {
            source = *std::move(read);
        } else {
            Log::Warning(read.fault().line + " (drawn as a placeholder)");
        }
        found = sources_.emplace(name, std::move(source)).first;
    }
    return found->second ? &*found->second : nullptr;
}

Result<SurfacePtr> ArtLibrary::RasteriseSurface(const Source& source, int width, int height) {
    // SDL gives no stream over an empty file (and closing none would crash): that is unreadable art too.
    SDL_RWops* stream = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SurfacePtr surface;
    if (stream != nullptr) {
        surface.reset(source.svg ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_Load_RW(stream, 0));
        SDL_RWclose(stream);
    }
    if (!surface) {
        return Fault{IMG_GetError()};
    }
    return surface;
}

TexturePtr ArtLibrary::Keep(const std::string& name, Result<SurfacePtr> surface) {
    if (!surface) {
        unreadable_.insert(name);
        Log::Warning("art unreadable: " + name + ": " + surface.fault().line + " (drawn as a placeholder)");
        return nullptr;
    }
    return MakeTexture(surface->get());
}

TexturePtr ArtLibrary::Rasterise(const std::string& name, const Source& source, int width, int height) {
    const Uint64 start = SDL_GetPerformanceCounter();
    Result<SurfacePtr> surface = RasteriseSurface(source, width, height);
    rasterisingThisFrame_ += SDL_GetPerformanceCounter() - start;
    return Keep(name, std::move(surface));
}

void ArtLibrary::Want(const std::string& name, float width, float height) {
    const Source* source = name.empty() ? nullptr : FindSource(name);
    if (source == nullptr || !source->svg || unreadable_.count(name) != 0) {
        return;
    }
    const int w = RasterSize(width);
    const int h = RasterSize(height);
    const std::string key = KeyOf(name, w, h);
    if (rasters_.Find(key) != nullptr || coming_.count(key) != 0 || NearestRaster(name, w) != nullptr) {
        return;
    }
    for (const Wanted& wanted : wanted_) {
        if (wanted.name == name && wanted.width == w && wanted.height == h) {
            return;
        }
    }
    wanted_.push_back({name, source, w, h});
}

void ArtLibrary::RasteriseWanted() {
    std::vector<Wanted> wanted = std::move(wanted_);
    wanted_.clear();
    // One picture alone is rasterised as it is drawn.
    if (wanted.size() < 2) {
        return;
    }
    const size_t helpers = std::min<size_t>({kRasterHelpers, wanted.size() - 1, size_t{platform::OtherThreads()}});
    // A large picture is drawn at half size in this frame: with helpers its own raster comes from a thread for the
    // next frame, without them it is sharpened as a growing picture is.
    for (Wanted& picture : wanted) {
        const int pixels = picture.width * picture.height;
        if (helpers > 0 ? pixels >= kStandInPixels : pixels > kHalvedFromPixels) {
            if (helpers > 0) {
                StartComing(picture);
            }
            picture = HalfOf(picture);
        }
    }
    std::vector<std::optional<Result<SurfacePtr>>> surfaces(wanted.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < wanted.size(); i = next++) {
            surfaces[i] = RasteriseSurface(*wanted[i].source, wanted[i].width, wanted[i].height);
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& picture = wanted[i];
        rasters_.Get(KeyOf(picture.name, picture.width, picture.height),
                     [&] { return Keep(picture.name, *std::move(surfaces[i])); });
        sizes_[picture.name].emplace_back(picture.width, picture.height);
    }
}

ArtLibrary::Wanted ArtLibrary::HalfOf(Wanted picture) {
    // Rounded up, so that the half-size raster is at least half the size asked for and is drawn in its place.
    picture.width = (picture.width + 1) / 2;
    picture.height = (picture.height + 1) / 2;
    return picture;
}

void ArtLibrary::StartComing(const Wanted& picture) {
    Coming& coming = coming_[KeyOf(picture.name, picture.width, picture.height)];
    coming.width = picture.width;
    coming.height = picture.height;
    const Wanted standIn = HalfOf(picture);
    coming.standIn = KeyOf(standIn.name, standIn.width, standIn.height);
    coming.raster = std::async(std::launch::async, [source = picture.source, w = picture.width, h = picture.height] {
        return RasteriseSurface(*source, w, h);
    });
}

SDL_Texture* ArtLibrary::TakeComing(const std::string& name, const std::string& key) {
    auto found = coming_.find(key);
    if (found == coming_.end() || found->second.startedThisFrame) {
        return nullptr;
    }
    Coming coming = std::move(found->second);
    coming_.erase(found);
    Result<SurfacePtr> surface = coming.raster.get();
    rasters_.Drop(coming.standIn);
    SDL_Texture* texture = rasters_.Get(key, [&] { return Keep(name, std::move(surface)); });
    if (texture != nullptr) {
        sizes_[name].emplace_back(coming.width, coming.height);
    }
    return texture;
}

void ArtLibrary::SetScreenPixels(Vec2 pixels) {
    rasters_.FitScreens(pixels, kScreensOfRasters, kLeastRasterBytes);
}

void ArtLibrary::DropUndrawn() {
    // The rasters still coming for a screen that has gone (waited for, if they are not done yet).
    std::erase_if(coming_, [](const auto& coming) { return !coming.second.startedThisFrame; });
    rasters_.DropUndrawn();
    for (auto& picture : sizes_) {
        std::erase_if(picture.second,
                      [&](const auto& size) { return !rasters_.Has(KeyOf(picture.first, size.first, size.second)); });
    }
}

void ArtLibrary::EndFrame() {
    for (auto& [key, coming] : coming_) {
        coming.startedThisFrame = false;
    }
    rasters_.EndFrame();
    askedBefore_ = std::move(askedNow_);
    askedNow_.clear();
    rasterisingThisFrame_ = 0;
}

SDL_Texture* ArtLibrary::NearestRaster(const std::string& name, int width) {
    auto found = sizes_.find(name);
    if (found == sizes_.end()) {
        return nullptr;
    }
    std::vector<std::pair<int, int>>& sizes = found->second;
    const std::pair<int, int>* nearest = nullptr;
    for (auto size = sizes.begin(); size != sizes.end();) {
        if (!rasters_.Has(KeyOf(name, size->first, size->second))) {
            size = sizes.erase(size); // dropped from the cache since
            continue;
        }
        if (size->first * 2 >= width &&
            (nearest == nullptr || std::abs(size->first - width) < std::abs(nearest->first - width))) {
            nearest = &*size;
        }
        ++size;
    }
    return nearest != nullptr ? rasters_.Find(KeyOf(name, nearest->first, nearest->second)) : nullptr;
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
    const std::string key = KeyOf(name, w, h);
    if (SDL_Texture* made = rasters_.Find(key)) {
        return made;
    }
    if (SDL_Texture* come = TakeComing(name, key)) {
        return come;
    }
    // A size asked for the first time, while another raster of the drawing will do: wait and see whether it holds.
    const bool timeLeft = static_cast<double>(rasterisingThisFrame_) <
                          kSharpeningSecondsPerFrame * static_cast<double>(SDL_GetPerformanceFrequency());
    if (source->svg && (askedBefore_.count(key) == 0 || !timeLeft)) {
        if (SDL_Texture* nearest = NearestRaster(name, w)) {
            askedNow_.insert(key);
            return nearest;
        }
    }
    SDL_Texture* texture = rasters_.Get(key, [&] { return Rasterise(name, *source, w, h); });
    if (texture == nullptr) {
        return placeholder_.get();
    }
    if (source->svg) {
        sizes_[name].emplace_back(w, h);
    }
    return texture;
}

} // namespace engine::render
