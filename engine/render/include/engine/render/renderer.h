#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/art_library.h"
#include "engine/render/text_renderer.h"
#include "engine/render/video_overlay_view.h"
#include "engine/render/window.h"
#include "engine/ui/draw_order.h"

namespace engine::render {

class Placement;

/// Draws the engine's current screen into a window: the camera's background, the world's sprites, labels and
/// particles by sorting order, then each canvas in tree order, all tinted by their colours and faded by their opacity
/// groups; last, a service's video shown over the game.
class Renderer {
public:
    /// Pictures come from the art folder (content/art).
    Renderer(Engine& engine, Window& window, std::filesystem::path artFolder);

    /// Draws the current frame (not yet shown).
    void Draw();
    /// Shows the drawn frame; with vsync this waits for the display.
    void Present();
    /// Draws the current frame and writes it to a PNG file. False, with a log line, when it cannot.
    bool Screenshot(const std::string& path);
    /// Writes the frame just drawn, as it is, to a PNG file. False, with a log line, when it cannot.
    bool SaveDrawnFrame(const std::string& path);
    /// Answers the screen's ScreenshotRequests from the frame just drawn.
    void TakeRequestedScreenshots();

    ArtLibrary& art() { return art_; }
    TextRenderer& text() { return text_; }
    /// Drawn over the game in every frame and screenshot from now on (nullptr: nothing).
    void DrawOnTop(VideoOverlayView* overlay) { onTop_ = overlay; }

private:
    /// The screen's backdrop over the whole window, blurred and darkened, for the stripes beside the game's screen.
    void DrawBackdropBeside(const std::string& backdrop, const ScreenRect& shown);
    void DrawItem(const ui::DrawItem& item);
    void DrawSprite(const ui::Sprite& sprite, const ui::DrawItem& item);
    void DrawImage(const ui::Image& image, const ui::DrawItem& item);
    void DrawLabel(const ui::Label& label, const ui::DrawItem& item);
    void DrawParticles(const ui::ParticleEffect& effect, const ui::DrawItem& item);
    /// The picture at a size for drawing; while the frame is being prepared, only noted as wanted.
    SDL_Texture* Picture(const std::string& name, Vec2 pixels);
    /// Whether a local rectangle of an object shows any pixel at all.
    bool Shows(const Placement& placement, Vec2 center, Vec2 size, Color color) const;
    /// A texture over a local rectangle of an object (its centre and size), turned by an extra local rotation.
    void DrawQuad(SDL_Texture* texture, const Placement& placement, Vec2 center, Vec2 size, float extraRotation,
                  Color color);

    Engine& engine_;
    Window& window_;
    ArtLibrary art_;
    TextRenderer text_;
    VideoOverlayView* onTop_ = nullptr;
    /// The frame's first pass: what it will draw is found out, and the pictures it shows first are rasterised.
    bool preparing_ = false;
    /// The screen drawn last: once another has drawn its first frame, what only the old one showed goes.
    std::string lastScreen_;
};

} // namespace engine::render
