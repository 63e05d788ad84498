/*
 * Turns rich text into laid-out lines and then into cached textures, one for each stretch of text
 * in one style. LayOut splits the text into words, runs of spaces and line breaks, fills lines up
 * to a width and remembers the result; PieceTexture rasterises one piece of such a layout in
 * white, to be tinted when drawn. Fonts, layouts and textures are cached separately, each with its
 * own limit. The textures are trimmed at EndFrame, to the budget that SetScreenPixels sets.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/rich_text.h"

namespace engine::render {
namespace {

// The pieces kept: what about two screens show, and never less than this.
constexpr size_t kScreensOfPieces = 2;
// 4 MiB; the constructor starts the texture cache with it, before any screen size is known.
constexpr size_t kLeastPieceBytes = 4u << 20;
// One entry is one file at one pixel size, so both weights at six sizes fill the cache.
constexpr size_t kMaxFonts = 12;
constexpr size_t kMaxLayouts = 4096;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A word or a run of spaces of one style, or a line break.
struct Token {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool space = false;
    bool lineBreak = false;
};

// Starts a new token whenever the style or the kind changes, so "a  b" gives "a", two spaces and
// "b". Going byte by byte does not split UTF-8 characters wrongly, since their multi-byte forms
// never contain the byte of a space or a newline. Only ' ' parts words; a tab stays inside its
// word.
std::vector<Token> Tokenise(const std::string& text) {
    std::vector<Token> tokens;
    for (const ui::TextRun& run : ui::ParseRichText(text)) {
        for (char c : run.text) {
            if (c == '\n') {
                tokens.push_back({"", run.color, run.bold, false, true});
                continue;
            }
            const bool space = c == ' ';
            // A line break token also has space == false, so without the lineBreak test the next
            // word would be appended to it.
            if (tokens.empty() || tokens.back().lineBreak || tokens.back().space != space ||
                tokens.back().color != run.color || tokens.back().bold != run.bold) {
                tokens.push_back({"", run.color, run.bold, space, false});
            }
            tokens.back().text += c;
        }
    }
    return tokens;
}

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer), pieces_(kLeastPieceBytes) {}

// Opens a file at a size on first use and lends the pointer out. The cache keeps ownership and a
// later call may evict the font, so fetch it again instead of storing it. Null means the file
// could not be opened.
TTF_Font* TextRenderer::Font(const std::string& name, bool bold, int pixelSize) {
    if (name != "bold" && name != "regular" && reported_.insert("font " + name).second) {
        Log::Warning("unknown font \"" + name + "\", using \"bold\"");
    }
    // Every name but "regular" gives the bold file, and "regular" gives it too for bold pieces.
    const char* file = (bold || name != "regular") ? kBoldFont : kRegularFont;
    const std::string key = std::string(file) + "@" + std::to_string(pixelSize);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // Makes room before the insertion by closing the font unused for longest, so the limit is
        // not exceeded.
        if (fonts_.size() >= kMaxFonts) {
            fonts_.erase(std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
        }
        FontPtr font(TTF_OpenFont(file, pixelSize));
        if (!font && reported_.insert(file).second) {
            Log::Error(std::string("cannot open font ") + file + ": " + TTF_GetError());
        }
        // A failed open is stored as a null font, so the disk is not tried again on each call.
        found = fonts_.emplace(key, OpenFont{std::move(font)}).first;
    }
    found->second.lastUse = ++fontUses_;
    return found->second.font.get();
}

float TextRenderer::Measure(TTF_Font* font, const std::string& text) const {
    int width = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return static_cast<float>(width);
}

// The reference points into the cache, which a later LayOut or DropUndrawn may clear: finish with
// it before laying out other text.
const TextLayout& TextRenderer::LayOut(const std::string& text, const std::string& font, int pixelSize,
                                       float maxWidth) {
    const std::string key = font + "|" + std::to_string(pixelSize) + "|" + std::to_string(maxWidth) + "|" + text;
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        if (layouts_.size() >= kMaxLayouts) {
            layouts_.clear(); // counters that change every frame would otherwise pile up
        }
        found = layouts_.emplace(key, Build(text, font, pixelSize, maxWidth)).first;
    }
    return found->second;
}

// A maxWidth of zero or less turns wrapping off, leaving only the line breaks of the text. Without
// a font the layout has no lines at all, while empty text still gives one line without pieces.
TextLayout TextRenderer::Build(const std::string& text, const std::string& font, int pixelSize, float maxWidth) {
    TextLayout layout;
    TTF_Font* plain = Font(font, false, pixelSize);
    if (plain == nullptr) {
        return layout;
    }
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(plain));

    // Greedy filling: a word goes on the next line when it would cross the width; the spaces before it go.
    std::vector<std::vector<Token>> lines(1);
    float lineWidth = 0;
    std::vector<Token> pendingSpaces;
    float pendingWidth = 0;
    for (Token& token : Tokenise(text)) {
        if (token.lineBreak) {
            lines.emplace_back();
            lineWidth = 0;
            pendingSpaces.clear();
            pendingWidth = 0;
            continue;
        }
        TTF_Font* styled = Font(font, token.bold, pixelSize);
        const float width = styled != nullptr ? Measure(styled, token.text) : 0;
        if (token.space) {
            pendingSpaces.push_back(std::move(token));
            pendingWidth += width;
            continue;
        }
        // With maxWidth 100, a line at 60, spaces of 5 and a word of 40 make 105, so the word
        // starts a new line and the spaces vanish. An empty line takes any word, so one wider than
        // maxWidth gets its own line instead of wrapping forever.
        if (maxWidth > 0 && !lines.back().empty() && lineWidth + pendingWidth + width > maxWidth) {
            lines.emplace_back();
            lineWidth = 0;
        } else {
            // Spaces are added only once a word follows them, so trailing ones never widen a line;
            // those at the start of a line of the text are kept.
            lines.back().insert(lines.back().end(), pendingSpaces.begin(), pendingSpaces.end());
            lineWidth += pendingWidth;
        }
        pendingSpaces.clear();
        pendingWidth = 0;
        lines.back().push_back(std::move(token));
        lineWidth += width;
    }

    // Tokens of one style become one piece, measured whole so that kerning across words stays right.
    for (const auto& tokens : lines) {
        TextLine line;
        for (const Token& token : tokens) {
            if (line.pieces.empty() || line.pieces.back().color != token.color ||
                line.pieces.back().bold != token.bold) {
                line.pieces.push_back({"", token.color, token.bold, 0, 0});
            }
            line.pieces.back().text += token.text;
        }
        // Places the pieces side by side. line.width is summed anew from whole pieces and can
        // differ a little from the lineWidth used for filling.
        for (TextPiece& piece : line.pieces) {
            TTF_Font* styled = Font(font, piece.bold, pixelSize);
            piece.x = line.width;
            piece.width = styled != nullptr ? Measure(styled, piece.text) : 0;
            line.width += piece.width;
        }
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

// The key leaves out the colour because the texture is white and serves every colour. The cache
// owns it, and draws in different colours share it, so each draw has to set its own colour and
// alpha.
SDL_Texture* TextRenderer::PieceTexture(const TextPiece& piece, const std::string& font, int pixelSize) {
    TTF_Font* styled = Font(font, piece.bold, pixelSize);
    if (styled == nullptr || piece.text.empty()) {
        return nullptr;
    }
    const std::string key = (piece.bold ? "b|" : "r|") + font + "|" + std::to_string(pixelSize) + "|" + piece.text;
    return pieces_.Get(key, [&]() -> TexturePtr {
        SurfacePtr surface(TTF_RenderUTF8_Blended(styled, piece.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            return nullptr;
        }
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        }
        return texture;
    });
}

void TextRenderer::EndFrame() {
    pieces_.EndFrame();
}

// Fonts and layouts go entirely and are rebuilt on demand, so references from LayOut end here.
void TextRenderer::DropUndrawn() {
    pieces_.DropUndrawn();
    layouts_.clear();
    fonts_.clear();
}

// Only the budget changes here; textures over it stay until EndFrame.
void TextRenderer::SetScreenPixels(Vec2 pixels) {
    pieces_.FitScreens(pixels, kScreensOfPieces, kLeastPieceBytes);
}

} // namespace engine::render
