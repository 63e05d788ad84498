/*
 * Escapes and shortens text byte by byte, cutting the input before escaping, so 64 kept bytes can
 * grow to 256 characters before the size note.
 */
#include "engine/core/log_text.h"

namespace engine {

std::string LogText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text.substr(0, kLogTextBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte > 0x7e) {
            // The unsigned byte keeps both table indexes within 0 to 15: 0x1b is written as \x1b.
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        } else {
            shown += c;
        }
    }
    if (text.size() > kLogTextBytes) {
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

} // namespace engine
