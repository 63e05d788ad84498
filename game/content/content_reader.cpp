/*
 * Reads typed values out of JSON content and records the first problem with its file and field
 * path. The typed getters fetch their value through Member, check its type and range, and fall
 * back to a default on failure. Once an error is recorded, later reads give defaults and leave the
 * message alone, so a caller can read a run of fields and check ok() afterwards.
 */
#include "game/content/content_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/text/number_format.h"

namespace game::content {
namespace {

// One lasting null value, so that getters returning a reference have something to refer to when
// there is no value.
const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
}

// A number that a 32-bit float holds; beyond its range the conversion would be undefined.
bool IsFloat(const nlohmann::json& value) {
    // Compared as a double before any narrowing: 1e39 is refused, since a float ends near 3.4e38.
    return value.is_number() && std::fabs(value.get<double>()) <= static_cast<double>(FLT_MAX);
}

} // namespace

// An unopenable file gives nullopt and an empty one an empty string. Binary mode keeps line
// endings as they are in the file.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::Vec2 ContentReader::Size(const Json& parent, const std::string& path, std::string_view key) {
    const engine::Vec2 size = Point(parent, path, key);
    // A side of exactly 0 is refused too. The ok() check keeps the zeros of a failed Point from
    // being judged as a size.
    if (ok() && (size.x <= 0 || size.y <= 0)) {
        Fail(FieldPath(path, key), "a width and a height > 0");
    }
    return size;
}

engine::Color ContentReader::Color(const Json& parent, const std::string& path, std::string_view key) {
    const std::string text = String(parent, path, key);
    // Seven or nine characters including the '#', the rest hex digits, so the strtoul below cannot
    // meet bad input. A failed String gives an empty text, which ends here with the first error
    // kept.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        Fail(FieldPath(path, key), "a colour #RRGGBB or #RRGGBBAA");
        return engine::Color::White();
    }
    const unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
    if (text.size() == 7) {
        return engine::Color::Hex(static_cast<unsigned>(value));
    }
    // The last two digits are the alpha: #FF000080 splits into FF0000 and 80, which is 128 / 255,
    // about 0.5.
    return engine::Color::Hex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xff) / 255.0f);
}

// "board" and "size" give "board.size"; at the root, where the parent is empty, the key stands
// alone.
std::string FieldPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// Indexes count from zero, so the third entry of "chests" is "chests[2]".
std::string ItemPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

// Keeps the first error only, since later ones may merely follow from it.
void ContentReader::Fail(const std::string& fieldPath, std::string_view expected) {
    if (error_.empty()) {
        error_ = file_ + ": " + fieldPath + ": expected " + std::string(expected);
    }
}

// Catches misspelt keys, which the getters would never ask for. A node that is not an object is
// passed over here and left to the getters to report.
void ContentReader::RefuseUnknownKeys(const Json& node, const std::string& path,
                                      std::initializer_list<std::string_view> known) {
    if (!ok() || !node.is_object()) {
        return;
    }
    for (const auto& [key, value] : node.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error_ = file_ + ": " + FieldPath(path, key) + ": unknown key";
            return;
        }
    }
}

ContentReader::Json ContentReader::Parse(std::string_view text) {
    // With exceptions off, bad syntax comes back as a discarded value and is reported like any
    // other error.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        if (error_.empty()) {
            error_ = file_ + ": expected a JSON object";
        }
        // An empty object lets the caller go on reading without a special case.
        return Json::object();
    }
    return root;
}

// The reference points into parent, which must outlive it. A parent that is not an object gives
// null without an error of its own; the calling getter then reports the wrong type.
const ContentReader::Json& ContentReader::Member(const Json& parent, const std::string& path, std::string_view key) {
    if (!ok() || !parent.is_object()) {
        return Null();
    }
    auto found = parent.find(key);
    if (found == parent.end()) {
        Fail(FieldPath(path, key), "a value (missing)");
        return Null();
    }
    return *found;
}

const ContentReader::Json& ContentReader::Object(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    if (ok() && !value.is_object()) {
        Fail(FieldPath(path, key), "an object");
    }
    // On failure the caller gets null, never the value of the wrong type.
    return ok() ? value : Null();
}

const ContentReader::Json& ContentReader::Array(const Json& parent, const std::string& path, std::string_view key,
                                                size_t minSize) {
    const Json& value = Member(parent, path, key);
    // The type is checked before the size; with minSize 0 an empty list passes.
    if (ok() && (!value.is_array() || value.size() < minSize)) {
        Fail(FieldPath(path, key),
             minSize == 0 ? std::string("a list") : "a list of at least " + std::to_string(minSize) + " entries");
    }
    return ok() ? value : Null();
}

float ContentReader::Float(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    if (ok() && !IsFloat(value)) {
        Fail(FieldPath(path, key), "a number");
    }
    return ok() ? value.get<float>() : 0.0f;
}

float ContentReader::FloatAtLeast(const Json& parent, const std::string& path, std::string_view key, float min) {
    const float value = Float(parent, path, key);
    if (ok() && value < min) {
        Fail(FieldPath(path, key), "a number >= " + text::FormatGeneral(min));
    }
    // The fallback is 0 even where min is higher, so the result counts only while ok() holds.
    return ok() ? value : 0.0f;
}

int ContentReader::Int(const Json& parent, const std::string& path, std::string_view key, int min) {
    const Json& value = Member(parent, path, key);
    // Read as long long, so that a value too large for an int is refused before the narrowing
    // below. A number written as 3.0 is not an integer to the JSON library and fails too.
    if (ok() && (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > INT32_MAX)) {
        Fail(FieldPath(path, key), "a whole number >= " + std::to_string(min));
    }
    return ok() ? value.get<int>() : min;
}

bool ContentReader::Bool(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    if (ok() && !value.is_boolean()) {
        Fail(FieldPath(path, key), "true or false");
    }
    return ok() && value.get<bool>();
}

std::string ContentReader::String(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    if (ok() && (!value.is_string() || value.get<std::string>().empty())) {
        Fail(FieldPath(path, key), "a non-empty text");
    }
    return ok() ? value.get<std::string>() : std::string();
}

engine::Vec2 ContentReader::Point(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    // The order matters: the entries may be read only once the value is known to be a list of two.
    if (ok() && (!value.is_array() || value.size() != 2 || !IsFloat(value[0]) || !IsFloat(value[1]))) {
        Fail(FieldPath(path, key), "a point [x, y]");
    }
    return ok() ? engine::Vec2{value[0].get<float>(), value[1].get<float>()} : engine::Vec2{};
}

// Returns the position in names, so a caller that converts it to an enum must list the names in
// the enum's order. A failure also gives 0, the same as the first name; ok() tells them apart.
int ContentReader::OneOf(const Json& parent, const std::string& path, std::string_view key,
                         std::initializer_list<std::string_view> names) {
    const Json& value = Member(parent, path, key);
    if (ok() && value.is_string()) {
        int index = 0;
        for (std::string_view name : names) {
            if (value.get<std::string>() == name) {
                return index;
            }
            ++index;
        }
    }
    std::string expected = "one of";
    for (std::string_view name : names) {
        // "one of" has 6 characters, so the first name gets no comma: one of "a", "b".
        expected += (expected.size() > 6 ? ", \"" : " \"") + std::string(name) + "\"";
    }
    Fail(FieldPath(path, key), expected);
    return 0;
}

} // namespace game::content
