#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// A stretch of label text with one style.
struct TextRun {
    std::string text;
    /// The tag's colour; none means the label's own colour.
    std::optional<Color> color;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits a label's text at its <color=#RRGGBB[AA]>, </color>, <b> and </b> tags. Anything else that looks like a
/// tag, and a closing tag without its opening one, stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text);

} // namespace engine::ui
