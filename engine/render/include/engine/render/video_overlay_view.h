#pragma once

#include "engine/core/math.h"
#include "engine/core/video_overlay.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_renderer.h"

namespace engine::render {

/// A service's full-screen video in the window: drawn over the whole game (a playing picture, the countdown to the
/// reward, a progress bar and the close control), and the player's taps while it is up, which go to its close control
/// or to the video and never to the game beneath.
class VideoOverlayView {
public:
    VideoOverlayView(VideoOverlay& overlay, SDL_Renderer* renderer, TextRenderer& text)
        : overlay_(overlay), renderer_(renderer), text_(text) {}

    /// Draws the video being shown, if any, over a game screen of that size (the viewport set to the game's screen).
    void Draw(Vec2 screenSize);
    /// A press or release at a point of the game's screen. True when the video takes it: any while the video is
    /// shown (a release on the close control closes it, one elsewhere taps the video), and the release of a press it
    /// took even once the video has gone.
    bool TakePointer(Vec2 at, bool down, Vec2 screenSize);

    /// The close control's centre and radius, in pixels of a game screen of that size.
    static Vec2 CloseCentre(Vec2 screenSize);
    static float CloseRadius(Vec2 screenSize);

private:
    void FillRect(Vec2 min, Vec2 size, Color color);
    void FillCircle(Vec2 centre, float radius, Color color);
    /// A bar of that thickness from `from` to `to`.
    void Line(Vec2 from, Vec2 to, float thickness, Color color);
    /// One line of text centred on `centre`.
    void Text(const std::string& text, Vec2 centre, float pixels, Color color);

    VideoOverlay& overlay_;
    SDL_Renderer* renderer_;
    TextRenderer& text_;
    bool holding_ = false;
};

} // namespace engine::render
