#pragma once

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
    /// Called once a frame.
    void Trim();

private:
    TTF_Font* Font(const std::string& name, bool bold, int pixelSize);
    float Measure(TTF_Font* font, const std::string& text) const;
    TextLayout Build(const std::string& text, const std::string& font, int pixelSize, float maxWidth);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, FontPtr> fonts_;
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, TextLayout> layouts_;
    TextureCache pieces_;
};

} // namespace engine::render
