#include "engine/render/video_overlay_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture_cache.h"

namespace engine::render {
namespace {

constexpr int kCircleSegments = 48;
constexpr int kStripes = 32;
constexpr int kBalls = 6;

const Color kBackdrop{0.04f, 0.06f, 0.12f, 1};
const Color kGold{1.0f, 0.83f, 0.30f, 1};
const Color kWhite{1, 1, 1, 1};
const std::array<Color, kBalls> kBallColours = {{{1.0f, 1.0f, 1.0f, 1},
                                                 {0.36f, 0.85f, 1.0f, 1},
                                                 {1.0f, 0.45f, 0.62f, 1},
                                                 {0.55f, 1.0f, 0.55f, 1},
                                                 {1.0f, 0.83f, 0.30f, 1},
                                                 {0.72f, 0.56f, 1.0f, 1}}};

// Clamping comes first, as a value above 1 would wrap around in the byte. 0.5 becomes 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Not clamped: t has to lie within 0 and 1, as it does for the stripes in Draw.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The texture coordinates stay zero because the shapes built from these vertices are drawn without
// a texture.
SDL_Vertex Vertex(Vec2 at, SDL_Color color) {
    return {{at.x, at.y}, color, {0, 0}};
}

} // namespace

// Margin and radius both follow the width: on a screen 1000 wide they are 40 and 55, which puts
// the centre at (905, 95).
Vec2 VideoOverlayView::CloseCentre(Vec2 screenSize) {
    const float margin = 0.04f * screenSize.x;
    const float radius = CloseRadius(screenSize);
    return {screenSize.x - margin - radius, margin + radius};
}

float VideoOverlayView::CloseRadius(Vec2 screenSize) {
    return 0.055f * screenSize.x;
}

// Returns true when the event was taken here and is not for the game. A press only sets holding_;
// the action comes with the release and depends on where that happens.
bool VideoOverlayView::TakePointer(Vec2 at, bool down, Vec2 screenSize) {
    // The overlay may vanish between press and release. The release of a press taken here is still
    // swallowed, once, so the game does not get a release whose press it never saw.
    if (!overlay_.overlay()) {
        const bool ownRelease = holding_ && !down;
        holding_ = false;
        return ownRelease;
    }
    if (down) {
        holding_ = true;
        return true;
    }
    holding_ = false;
    // A finger is wider than the drawn cross: the control answers a little beyond its circle.
    const Vec2 offset = at - CloseCentre(screenSize);
    // At a width of 1000 the drawn radius is 55 and the answering one 77. A release anywhere else
    // counts as a click on the video.
    if (std::hypot(offset.x, offset.y) <= 1.4f * CloseRadius(screenSize)) {
        overlay_.Close();
    } else {
        overlay_.Click();
    }
    return true;
}

void VideoOverlayView::Draw(Vec2 screenSize) {
    const auto& shown = overlay_.overlay();
    if (!shown) {
        return;
    }
    const float w = screenSize.x;
    const float h = screenSize.y;
    // The lower bound keeps the progress bar from dividing by zero; a video of zero seconds shows
    // a full bar.
    const double length = std::max(shown->seconds, 1e-6);
    // Time played, from the time left: 30 seconds with 12 left gives 18. The clamp holds the bar
    // within its track.
    const auto elapsed = static_cast<float>(std::clamp(length - shown->secondsLeft, 0.0, length));

    // The video covers the whole game.
    FillRect({0, 0}, screenSize, kBackdrop);

    // The playing picture: a drifting sunset of stripes with balls bouncing across it.
    const Vec2 panelMin{0.06f * w, 0.22f * h};
    const Vec2 panelSize{0.88f * w, 0.44f * h};
    const float stripe = panelSize.y / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        // Runs between 0 and 1, shifted by 0.25 radians per stripe, so the colours travel across
        // the panel instead of pulsing together.
        const float wave = 0.5f + 0.5f * std::sin(elapsed * 1.3f + static_cast<float>(i) * 0.25f);
        const Color colour = Mix({1.0f, 0.48f, 0.35f, 1}, {0.48f, 0.30f, 1.0f, 1},
                                 0.6f * static_cast<float>(i) / kStripes + 0.4f * wave);
        // The extra pixel overlaps the next stripe, which hides gaps where stripes meet at
        // fractions of a pixel.
        FillRect({panelMin.x, panelMin.y + stripe * static_cast<float>(i)}, {panelSize.x, stripe + 1}, colour);
    }
    const float ballRadius = 0.045f * w;
    for (int i = 0; i < kBalls; ++i) {
        // Each ball keeps to the middle of its own column, one sixth of the panel wide.
        const float x = panelMin.x + panelSize.x * (static_cast<float>(i) + 0.5f) / kBalls;
        // The absolute value turns the sine into hops: a sharp turn at the floor, a soft one at
        // the top. The 0.9 per ball puts them out of step.
        const float bounce = std::abs(std::sin(elapsed * 2.2f + static_cast<float>(i) * 0.9f));
        const float floor = panelMin.y + panelSize.y - ballRadius * 1.2f;
        FillCircle({x, floor - bounce * panelSize.y * 0.55f}, ballRadius, kBallColours[i]);
    }
    const Vec2 middle = panelMin + panelSize * 0.5f;
    const float play = 0.09f * w;
    const SDL_Color playColour = ToSdl({1, 1, 1, 0.55f});
    const std::array<SDL_Vertex, 3> triangle = {Vertex({middle.x - play * 0.6f, middle.y - play}, playColour),
                                                Vertex({middle.x + play, middle.y}, playColour),
                                                Vertex({middle.x - play * 0.6f, middle.y + play}, playColour)};
    SDL_RenderGeometry(renderer_, nullptr, triangle.data(), static_cast<int>(triangle.size()), nullptr, 0);
    Text("Sponsored video", {middle.x, panelMin.y + 0.06f * w}, 0.05f * w, kWhite);

    // How far it has played.
    const Vec2 barMin{panelMin.x, panelMin.y + panelSize.y + 0.03f * w};
    const Vec2 barSize{panelSize.x, 0.018f * w};
    FillRect(barMin, barSize, {1, 1, 1, 0.2f});
    FillRect(barMin, {barSize.x * elapsed / static_cast<float>(length), barSize.y}, kGold);

    // The countdown, and the close control: dim while closing forfeits the reward, bright once it is earned.
    const Vec2 close = CloseCentre(screenSize);
    const float radius = CloseRadius(screenSize);
    // Rounded up, so 12.3 seconds left reads 13 and the last moment still reads 1, not 0.
    const std::string countdown =
        shown->rewardEarned
            ? "Reward earned"
            : "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(shown->secondsLeft, 0.0))));
    Text(countdown, {0.5f * w, close.y}, 0.06f * w, shown->rewardEarned ? kGold : kWhite);
    FillCircle(close, radius, shown->rewardEarned ? kWhite : Color{1, 1, 1, 0.18f});
    const Color cross = shown->rewardEarned ? kBackdrop : Color{1, 1, 1, 0.75f};
    const float arm = radius * 0.42f;
    // The strokes reach 0.42 of the radius along both axes, about 0.59 along the diagonal, so the
    // cross stays within the circle.
    Line(close - Vec2{arm, arm}, close + Vec2{arm, arm}, radius * 0.16f, cross);
    Line(close + Vec2{-arm, arm}, close + Vec2{arm, -arm}, radius * 0.16f, cross);

    const std::string hint = shown->rewardEarned ? "Close the video to play on" : "Watch to the end to get your reward";
    Text(hint, {0.5f * w, barMin.y + 0.1f * w}, 0.04f * w, shown->rewardEarned ? kGold : Color{1, 1, 1, 0.8f});
}

// Translucent colours rely on the renderer's blend mode, which Window::Open sets to blending;
// without it the alpha would have no effect.
void VideoOverlayView::FillRect(Vec2 min, Vec2 size, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{min.x, min.y, size.x, size.y};
    SDL_RenderFillRectF(renderer_, &rect);
}

// Builds the disc from 48 triangles that share the centre, each with its own three vertices
// because no index list is passed.
void VideoOverlayView::FillCircle(Vec2 centre, float radius, Color color) {
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(3 * kCircleSegments);
    auto rim = [&](int i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        return Vertex({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, c);
    };
    for (int i = 0; i < kCircleSegments; ++i) {
        vertices.push_back(Vertex(centre, c));
        vertices.push_back(rim(i));
        // For the last segment this is the angle of a full turn, which meets the first rim point
        // and closes the circle.
        vertices.push_back(rim(i + 1));
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void VideoOverlayView::Line(Vec2 from, Vec2 to, float thickness, Color color) {
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    // Two equal points have no direction, and the division below would be by zero.
    if (length <= 0) {
        return;
    }
    // Perpendicular to the line and half its thickness long: from (0, 0) to (10, 0) with thickness
    // 4 it is (0, 2), giving edges at y = 2 and y = -2.
    const Vec2 side{-along.y / length * thickness / 2, along.x / length * thickness / 2};
    const SDL_Color c = ToSdl(color);
    const std::array<SDL_Vertex, 6> quad = {Vertex(from + side, c), Vertex(to + side, c), Vertex(to - side, c),
                                            Vertex(from + side, c), Vertex(to - side, c), Vertex(from - side, c)};
    SDL_RenderGeometry(renderer_, nullptr, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
}

// Draws one line of text around a centre. The size is rounded up by RasterSize and drawn as
// rasterised, so it can come out a little larger than asked. Wrapping is off and only the first
// line is drawn, so a line break would cut the text there.
void VideoOverlayView::Text(const std::string& text, Vec2 centre, float pixels, Color color) {
    const int fontPixels = RasterSize(pixels);
    const TextLayout& layout = text_.LayOut(text, "bold", fontPixels, 0);
    // No lines means that the font could not be opened.
    if (layout.lines.empty()) {
        return;
    }
    const TextLine& line = layout.lines.front();
    const float left = centre.x - line.width / 2;
    const float top = centre.y - layout.lineHeight / 2;
    for (const TextPiece& piece : line.pieces) {
        SDL_Texture* texture = text_.PieceTexture(piece, "bold", fontPixels);
        int width = 0;
        int height = 0;
        if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
            continue;
        }
        const SDL_Color c = ToSdl(color);
        // The texture is shared through the cache and keeps its last tint, so both values are set
        // before each copy. The colour passed in applies to every piece; the pieces' own colours
        // are not read.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Uses the texture's own size, not the measured width, so the glyphs are not stretched.
        const SDL_FRect target{left + piece.x, top, static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    }
}

} // namespace engine::render
