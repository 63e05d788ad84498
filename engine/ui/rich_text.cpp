/*
 * Splits tagged text into styled runs in a single pass over the characters. Recognised tags change
 * the parser's bold depth or colour stack and produce no text; each other character joins the last
 * run or starts a new one when the style differs. Depth and stack let tags nest, and closing a
 * colour brings back the one around it.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine::ui {
namespace {

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops quietly at the first non-hex character, so the end must be checked too:
    // "12G456" is refused.
    if (error != std::errc() || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    if (hex.size() == 6) {
        return Color::Hex(value);
    }
    // The low byte is the alpha: FF000080 gives colour FF0000 with alpha 128 / 255, about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
}

class Parser {
public:
    std::vector<TextRun> Parse(std::string_view text) {
        size_t at = 0;
        while (at < text.size()) {
            const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
            if (close != std::string_view::npos && ApplyTag(text.substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
            // After a refused tag only the '<' is taken as text and scanning resumes right behind
            // it, so "<<b>" yields a '<' and then turns bold.
            Append(text[at]);
            ++at;
        }
        return std::move(runs_);
    }

private:
    bool ApplyTag(std::string_view tag) {
        constexpr std::string_view kColorOpen = "color=#";
        if (tag == "b") {
            ++boldDepth_;
        } else if (tag == "/b" && boldDepth_ > 0) {
            --boldDepth_;
        } else if (tag == "/color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (tag.starts_with(kColorOpen)) {
            const std::optional<Color> color = ParseHexColor(tag.substr(kColorOpen.size()));
            if (!color) {
                return false;
            }
            colors_.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    void Append(char c) {
        const std::optional<Color> color = colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
        const bool bold = boldDepth_ > 0;
        // Styles are compared only when a character arrives, so "a<b></b>c" stays one run, "ac".
        if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold) {
            runs_.push_back({"", color, bold});
        }
        runs_.back().text += c;
    }

    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    int boldDepth_ = 0;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    return Parser().Parse(text);
}

} // namespace engine::ui
