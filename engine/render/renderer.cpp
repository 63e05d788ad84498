/*
 * Turns the engine's current screen into SDL draw calls, and can read the finished frame back to
 * save it as a PNG. Draw goes through one list of items twice: the first pass only notes which
 * pictures will show and at what pixel size, the second paints them from the textures made in
 * between. For both passes a Placement converts an object's local units, with y up, to window
 * pixels. Sprites, images, label pieces and particles end in DrawQuad, which skips what cannot be
 * seen. Saving reads the pixels the renderer holds, so it belongs after Draw and before Present.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screenshot_requests.h"

namespace engine::render {

/// Where an object's local points land on the screen, worked out once per object.
class Placement {
public:
    // The cosine and sine are worked out once here because ToScreen runs for every quad, and for
    // an outlined label or a particle effect that is many times per object.
    Placement(const DisplayObject& object, const ui::View& view, Vec2 screenSize)
        : view_(view), screenSize_(screenSize), origin_(object.position().xy()), rotation_(object.rotation()),
          scale_(object.lossyScale().xy()), pixelsPerUnit_(view.PixelsPerUnit(screenSize)) {
        const float radians = rotation_ * kDegToRad;
        cos_ = std::cos(radians);
        sin_ = std::sin(radians);
    }

    // Scales first, then rotates, then moves to the origin; another order would skew or misplace
    // the point. With scale 2, rotation 90 and origin (10, 0), the local point (1, 0) becomes (2,
    // 0), then (0, 2), then the world point (10, 2).
    Vec2 ToScreen(Vec2 local) const {
        const Vec2 scaled{local.x * scale_.x, local.y * scale_.y};
        const Vec2 world{origin_.x + cos_ * scaled.x - sin_ * scaled.y, origin_.y + sin_ * scaled.x + cos_ * scaled.y};
        return view_.WorldToScreen(world, screenSize_);
    }
    // Lengths along the object's own axes, so rotation plays no part. A negative scale still gives
    // a positive size; the mirroring is left to flip().
    Vec2 PixelSize(Vec2 localSize) const {
        return {std::abs(localSize.x * scale_.x) * pixelsPerUnit_, std::abs(localSize.y * scale_.y) * pixelsPerUnit_};
    }
    /// World rotation, counter-clockwise degrees.
    float rotation() const { return rotation_; }
    SDL_RendererFlip flip() const {
        return static_cast<SDL_RendererFlip>((scale_.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                             (scale_.y < 0 ? SDL_FLIP_VERTICAL : 0));
    }

private:
    ui::View view_;
    Vec2 screenSize_;
    Vec2 origin_;
    float rotation_;
    Vec2 scale_;
    float pixelsPerUnit_;
    float cos_ = 1;
    float sin_ = 0;
};

namespace {

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Works on its own copy and scales alpha alone: alpha 0.8 faded by 0.5 gives 0.4.
Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Clamped before the conversion, since a value above 1 would not fit in eight bits. 0.5 gives
// 127.5, which rounds to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The engine and the window are held by reference and both caches make textures with the window's
// SDL renderer, so the engine and the window must outlive this object.
Renderer::Renderer(Engine& engine, Window& window, std::filesystem::path artFolder)
    : engine_(engine), window_(window), art_(window.renderer(), std::move(artFolder)), text_(window.renderer()) {}

void Renderer::Draw() {
    SDL_Renderer* renderer = window_.renderer();
    const Screen* screen = engine_.screen();
    const ui::Camera* camera = screen != nullptr ? ui::Camera::Main(*screen) : nullptr;
    const Color background = camera != nullptr ? camera->background : Color{0, 0, 0, 1};
    // Stripes beside the game's screen, when the window is wider than it.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const ScreenRect shown = window_.screenRect();
    // Needed only when there are stripes to fill. It is drawn while the viewport is still the
    // whole window; the background fill below then covers the middle.
    if (camera != nullptr && !camera->backdrop.empty() && shown.size.x < window_.pixelSize().x) {
        DrawBackdropBeside(camera->backdrop, shown);
    }
    const SDL_Rect viewport{static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                            static_cast<int>(shown.size.x), static_cast<int>(shown.size.y)};
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    // A fill rather than a clear: SDL_RenderClear ignores the viewport and would wipe the stripes
    // too.
    SDL_RenderFillRect(renderer, nullptr);
    if (screen != nullptr) {
        ui::LayoutCanvases(*screen);
        const std::vector<ui::DrawItem> items = ui::BuildDrawList(*screen);
        // In this pass Picture returns nullptr and labels return early, so nothing is painted.
        // Both passes use the same list, so the sizes noted are the ones asked for later.
        preparing_ = true;
        for (const ui::DrawItem& item : items) {
            DrawItem(item);
        }
        preparing_ = false;
        art_.RasteriseWanted();
        for (const ui::DrawItem& item : items) {
            DrawItem(item);
        }
    }
    // Drawn while the viewport is still the game's screen, so its coordinates start at that
    // screen's corner.
    if (onTop_ != nullptr) {
        onTop_->Draw(shown.size);
    }
    // Screenshots take the whole window, as the player sees it.
    SDL_RenderSetViewport(renderer, nullptr);
    const std::string drawn = screen != nullptr ? screen->name() : std::string();
    // Must come before the EndFrame calls: they start a new frame, after which the textures just
    // drawn would no longer count as drawn in this one. Having no screen counts as an empty name.
    if (drawn != lastScreen_) {
        lastScreen_ = drawn;
        art_.DropUndrawn();
        text_.DropUndrawn();
    }
    art_.SetScreenPixels(shown.size);
    text_.SetScreenPixels(shown.size);
    art_.EndFrame();
    text_.EndFrame();
}

void Renderer::DrawBackdropBeside(const std::string& backdrop, const ScreenRect& shown) {
    // As phone games do on tablets: the screen's backdrop widened to the whole window, rasterised small and drawn
    // large so that it blurs, and darkened, so that the game stands out in front of it.
    constexpr float kBlur = 16;
    constexpr Uint8 kDarkened = 112;
    const Vec2 window = window_.pixelSize();
    // Keeps the proportions of the game's screen at the window's full width. For a 1600 by 900
    // window showing 450 by 900, the height is 3200, the raster is asked for at 100 by 200, and
    // the target starts at y -1150, so the overhang is cut equally above and below.
    const float height = window.x * shown.size.y / shown.size.x;
    SDL_Texture* picture = art_.Picture(backdrop, window.x / kBlur, height / kBlur);
    if (picture == nullptr) {
        return;
    }
    // SDL keeps these factors on the texture between draws, so they are set before every copy. 112
    // of 255 leaves about 44 % of the brightness.
    SDL_SetTextureColorMod(picture, kDarkened, kDarkened, kDarkened);
    SDL_SetTextureAlphaMod(picture, 255);
    const SDL_FRect target{0, (window.y - height) / 2, window.x, height};
    SDL_RenderCopyF(window_.renderer(), picture, nullptr, &target);
}

void Renderer::Present() {
    SDL_RenderPresent(window_.renderer());
}

void Renderer::DrawItem(const ui::DrawItem& item) {
    // Applies to both passes, so a fully faded group does not get its pictures rasterised either.
    if (item.groupAlpha <= 0) {
        return;
    }
    struct Visitor {
        Renderer& renderer;
        const ui::DrawItem& item;
        void operator()(const ui::Sprite* sprite) const { renderer.DrawSprite(*sprite, item); }
        void operator()(const ui::Image* image) const { renderer.DrawImage(*image, item); }
        void operator()(const ui::Label* label) const { renderer.DrawLabel(*label, item); }
        void operator()(const ui::ParticleEffect* effect) const { renderer.DrawParticles(*effect, item); }
    };
    // std::visit needs an overload for every alternative, so a new kind of item without one does
    // not compile.
    std::visit(Visitor{*this, item}, item.what);
}

// Callers must take nullptr as nothing to draw, which DrawQuad does; that lets the same drawing
// code serve both passes.
SDL_Texture* Renderer::Picture(const std::string& name, Vec2 pixels) {
    if (preparing_) {
        art_.Want(name, pixels.x, pixels.y);
        return nullptr;
    }
    return art_.Picture(name, pixels.x, pixels.y);
}

bool Renderer::Shows(const Placement& placement, Vec2 center, Vec2 size, Color color) const {
    const Vec2 pixels = placement.PixelSize(size);
    if (color.a <= 0 || pixels.x < 0.25f || pixels.y < 0.25f) {
        return false;
    }
    const Vec2 middle = placement.ToScreen(center);
    const Vec2 screen = engine_.screenSize();
    // Half the diagonal reaches every corner whatever the rotation, so nothing visible is
    // rejected, though a quad just off the screen may pass. A 30 by 40 quad has a reach of 25:
    // centred at x -20 it counts as showing, at x -26 it does not.
    const float reach = 0.5f * std::hypot(pixels.x, pixels.y);
    return middle.x + reach >= 0 && middle.y + reach >= 0 && middle.x - reach <= screen.x &&
           middle.y - reach <= screen.y;
}

void Renderer::DrawQuad(SDL_Texture* texture, const Placement& placement, Vec2 center, Vec2 size, float extraRotation,
                        Color color) {
    if (texture == nullptr || !Shows(placement, center, size, color)) {
        return;
    }
    const Vec2 pixels = placement.PixelSize(size);
    const Vec2 middle = placement.ToScreen(center);
    // One texture can serve many quads with different colours, so both factors are set anew each
    // time.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    const SDL_FRect target{middle.x - pixels.x / 2, middle.y - pixels.y / 2, pixels.x, pixels.y};
    // The world turns counter-clockwise with y up; the screen's angles go clockwise with y down.
    const double angle = -static_cast<double>(placement.rotation() + extraRotation);
    // With no pivot given SDL turns the quad about the target's middle, which is the point
    // ToScreen gave, so the position needs no correction for the angle.
    SDL_RenderCopyExF(window_.renderer(), texture, nullptr, &target, angle, nullptr, placement.flip());
}

void Renderer::DrawSprite(const ui::Sprite& sprite, const ui::DrawItem& item) {
    const Placement placement(sprite.object(), item.layer.view, engine_.screenSize());
    const Color color = Faded(sprite.color, item.groupAlpha);
    // What does not show is not rasterised either.
    if (Shows(placement, {0, 0}, sprite.size, color)) {
        DrawQuad(Picture(sprite.sprite, placement.PixelSize(sprite.size)), placement, {0, 0}, sprite.size, 0, color);
    }
}

void Renderer::DrawImage(const ui::Image& image, const ui::DrawItem& item) {
    const auto* rect = image.object().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Placement placement(image.object(), item.layer.view, engine_.screenSize());
    const Vec2 min = rect->localMin();
    const Vec2 max = rect->localMax();
    const Vec2 size = max - min;
    const Color color = Faded(image.color, item.groupAlpha);
    // The rectangle need not be centred on the object's origin. With corners (0, -10) and (40, 10)
    // the quad is 40 by 20 around (20, 0), and ToScreen swings that centre about the origin when
    // the object is rotated.
    if (Shows(placement, (min + max) * 0.5f, size, color)) {
        DrawQuad(Picture(image.sprite, placement.PixelSize(size)), placement, (min + max) * 0.5f, size, 0, color);
    }
}

void Renderer::DrawLabel(const ui::Label& label, const ui::DrawItem& item) {
    // Text has nothing to note in the first pass, as its textures come from text_ and not from the
    // art library.
    if (preparing_ || label.drawnText().empty() || label.fontSize <= 0) {
        return;
    }
    const Placement placement(label.object(), item.layer.view, engine_.screenSize());
    const float pixelSize = placement.PixelSize({0, label.fontSize}).y;
    if (pixelSize < 1) {
        return;
    }
    const auto* rect = label.object().GetComponent<ui::RectTransform>();
    // Without a rectangle both corners are zero, so the alignments below work around the object's
    // origin.
    const Vec2 min = rect != nullptr ? rect->localMin() : Vec2{};
    const Vec2 max = rect != nullptr ? rect->localMax() : Vec2{};
    // Laid out at a stepped font size and scaled to the exact one: k local units per font pixel. A text that runs
    // over its rectangle is laid out again smaller, so it fits.
    float fontSize = label.fontSize;
    int fontPixels = 0;
    float k = 0;
    const TextLayout* fitted = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        fontPixels = RasterSize(pixelSize * fontSize / label.fontSize);
        // At font size 30 and 100 font pixels, k is 0.3: a line of 200 font pixels is 60 local
        // units wide, and a rectangle 90 wide wraps at 300 font pixels.
        k = fontSize / static_cast<float>(fontPixels);
        const float wrapWidth = label.wrap && rect != nullptr ? (max.x - min.x) / k : 0;
        fitted = &text_.LayOut(label.drawnText(), label.font, fontPixels, wrapWidth);
        if (rect == nullptr) {
            break;
        }
        float widest = 0;
        for (const TextLine& line : fitted->lines) {
            widest = std::max(widest, line.width * k);
        }
        const Vec2 textSize{widest, fitted->lineHeight * k * static_cast<float>(fitted->lines.size())};
        const float share = ui::ShrinkToFit(textSize, max - min);
        // The width after shrinking, kept on the label for later layout: a widest line of 120 with
        // a share of 0.5 gives 60. Labels without a rectangle leave the loop before this.
        label.drawnWidth = widest * std::min(share, 1.0f);
        if (share >= 1) {
            break;
        }
        // A share of 0.5 takes font size 40 to 20 for the second attempt, which wraps afresh at
        // that size.
        fontSize *= share;
    }
    const TextLayout& layout = *fitted;

    const float lineHeight = layout.lineHeight * k;
    const float blockHeight = lineHeight * static_cast<float>(layout.lines.size());
    // Local y points up, so this is the upper edge of the first line. For a rectangle from 0 to
    // 100 and a block of 40 it is 70, and the text fills 70 down to 30.
    float top = (min.y + max.y + blockHeight) / 2;
    if (label.verticalAlignment == ui::VerticalAlignment::Top) {
        top = max.y;
    } else if (label.verticalAlignment == ui::VerticalAlignment::Bottom) {
        top = min.y + blockHeight;
    }
    for (const TextLine& line : layout.lines) {
        const float width = line.width * k;
        float left = (min.x + max.x - width) / 2;
        if (label.horizontalAlignment == ui::HorizontalAlignment::Left) {
            left = min.x;
        } else if (label.horizontalAlignment == ui::HorizontalAlignment::Right) {
            left = max.x - width;
        }
        for (const TextPiece& piece : line.pieces) {
            SDL_Texture* texture = text_.PieceTexture(piece, label.font, fontPixels);
            int w = 0;
            int h = 0;
            // A piece without a texture leaves a gap but does not shift the others, as each
            // carries its own x.
            if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
                continue;
            }
            // A piece's own colour replaces the label's, but the alphas multiply, so fading the
            // label fades its coloured pieces as well.
            const Color tint =
                piece.color ? Color{piece.color->r, piece.color->g, piece.color->b, piece.color->a * label.color.a}
                            : label.color;
            const Vec2 size{static_cast<float>(w) * k, static_cast<float>(h) * k};
            const Vec2 center{left + piece.x * k + size.x / 2, top - size.y / 2};
            if (label.outlineColor.a > 0 && label.outlineWidth > 0) {
                // The glyphs drawn in the outline colour around their place, then over it.
                const float d = label.outlineWidth * fontSize / label.fontSize;
                const Color outline = Faded(label.outlineColor, item.groupAlpha * tint.a);
                // The factor 0.7071 is one over the square root of two, which puts the diagonal
                // copies at the same distance d as the straight ones: for d 2 they are offset by
                // about 1.41 each way.
                for (const Vec2 offset : {Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}, Vec2{d, d} * 0.7071f,
                                          Vec2{-d, d} * 0.7071f, Vec2{d, -d} * 0.7071f, Vec2{-d, -d} * 0.7071f}) {
                    DrawQuad(texture, placement, center + offset, size, 0, outline);
                }
            }
            DrawQuad(texture, placement, center, size, 0, Faded(tint, item.groupAlpha));
        }
        top -= lineHeight;
    }
}

void Renderer::DrawParticles(const ui::ParticleEffect& effect, const ui::DrawItem& item) {
    if (effect.particles().empty()) {
        return;
    }
    const Placement placement(effect.object(), item.layer.view, engine_.screenSize());
    // One raster for the whole effect, at its largest particle size.
    const float largest = effect.settings.size.max * std::max(1.0f, effect.settings.endSize);
    // With a largest size of 8, an endSize of 1.5 asks for 12 and an endSize of 0.5 still asks for
    // 8. In the first pass this call notes the picture and the method returns just below.
    SDL_Texture* texture = Picture(effect.settings.sprite, placement.PixelSize({largest, largest}));
    if (texture == nullptr) {
        return;
    }
    const Color tint = Faded(effect.color, item.groupAlpha);
    for (const ui::Particle& particle : effect.particles()) {
        // Position, size and rotation are local to the effect, so particles move, scale and turn
        // with its object.
        DrawQuad(texture, placement, particle.position, {particle.size, particle.size}, particle.rotation,
                 Tint(particle.color, tint));
    }
}

bool Renderer::SaveDrawnFrame(const std::string& path) {
    SDL_Renderer* renderer = window_.renderer();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // WritePng accepts only this pixel format and returns a fault for others.
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!frame || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        Log::Error("cannot save the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    if (auto written = WritePng(*frame, path); !written) {
        // The path is not added here because WritePng's fault line already begins with it.
        Log::Error("cannot save the screenshot " + written.fault().line);
        return false;
    }
    Log::Info("screenshot saved: " + path);
    return true;
}

bool Renderer::Screenshot(const std::string& path) {
    // A first drawing measures the labels that layout groups fit to their text, as the frames before do in play.
    Draw();
    // DrawLabel stores drawnWidth only after the canvases have been laid out, so it takes a second
    // Draw for the layout to see it.
    Draw();
    return SaveDrawnFrame(path);
}

void Renderer::TakeRequestedScreenshots() {
    Screen* screen = engine_.screen();
    auto* requests = screen != nullptr ? screen->FindSystem<ui::ScreenshotRequests>() : nullptr;
    if (requests == nullptr) {
        return;
    }
    // A file that cannot be written is logged and the remaining paths are still tried; all of them
    // get the same frame.
    for (const std::string& path : requests->TakeAll()) {
        SaveDrawnFrame(path);
    }
}

} // namespace engine::render
