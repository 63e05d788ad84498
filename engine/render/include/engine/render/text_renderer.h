#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

/// A stretch of one style on a line, measured in font pixels from the line's start.
struct TextPiece {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    /// Distance between line tops, in font pixels.
    float lineHeight = 0;
};

/// Label text with SDL2_ttf and Debian's DejaVu fonts: lays out rich text and renders its pieces in white, to be
/// tinted when drawn.
class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);

    /// Lays out rich text in a font ("bold" or "regular") at a pixel size, breaking lines at spaces to stay within
    /// maxWidth font pixels (0: only at line breaks). Empty when the font cannot be opened.
    const TextLayout& LayOut(const std::string& text, const std::string& font, int pixelSize, float maxWidth);
    /// The white texture of one piece.
    SDL_Texture* PieceTexture(const TextPiece& piece, const std::string& font, int pixelSize);
    /// Called once a frame, after drawing.
    void EndFrame();
    /// Drops the pieces not drawn in this frame, the layouts and the fonts: the screen they belonged to has gone.
    void DropUndrawn();
    /// The pieces kept are bounded by what a screen of this many pixels shows.
    void SetScreenPixels(Vec2 pixels);
    size_t pieceBytes() const { return pieces_.bytes(); }
    size_t fontCount() const { return fonts_.size(); }

private:
    TTF_Font* Font(const std::string& name, bool bold, int pixelSize);
    float Measure(TTF_Font* font, const std::string& text) const;
    TextLayout Build(const std::string& text, const std::string& font, int pixelSize, float maxWidth);

    SDL_Renderer* renderer_;
    struct OpenFont {
        FontPtr font;
        uint64_t lastUse = 0;
    };
    /// By file and pixel size; a label growing in a tween passes through many sizes, so the fonts used longest ago
    /// are closed past a few.
    std::unordered_map<std::string, OpenFont> fonts_;
    uint64_t fontUses_ = 0;
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, TextLayout> layouts_;
    TextureCache pieces_;
};

} // namespace engine::render
