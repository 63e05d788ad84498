/*
 * Turns the text of one content file into checked values, so that a loader can read straight
 * through and ask once at the end whether anything failed. Text comes from a path or a stream, is
 * parsed into a tree whose root must be an object, and is then read by key, where a lookup finds
 * the node and a typed check converts it. List items go through the same typed checks. The shared
 * state is the recorded fault: once it is set, later reads skip their conversion and hand back a
 * neutral value, and later faults are dropped.
 */
#include "game/content/content_reader.h"

#include "engine/core/log_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <istream>

#include "engine/platform/regular_file.h"
#include "game/text/number_format.h"

namespace game::content {
namespace {

// One null that lives as long as the program, because the reads that return references need
// something to refer to after a fault. It is neither an object nor a list and its size is 0, so a
// loop over it runs no steps.
const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
}

// An entry of a list, or null past its end.
const nlohmann::json& ItemAt(const nlohmann::json& list, size_t index) {
    // The bounds test comes first because indexing a const list past its end is undefined. The
    // null that comes back instead fails the caller's type check, so a short list is reported as a
    // fault of the absent item.
    return list.is_array() && index < list.size() ? list[index] : Null();
}

// A number that a 32-bit float holds; beyond its range the conversion would be undefined.
bool IsFloat(const nlohmann::json& value) {
    // The type test must come first, since asking a text or a null for a double throws. 1e39 is a
    // valid double but lies above FLT_MAX, about 3.4e38, so it is refused here.
    return value.is_number() && std::fabs(value.get<double>()) <= static_cast<double>(FLT_MAX);
}

// A JSON whole number, signed or unsigned, that a signed 64-bit number holds.
std::optional<int64_t> WholeNumber(const nlohmann::json& value) {
    // The unsigned case has to be tested first: the library also answers true to is_number_integer
    // for unsigned numbers, and 9223372036854775808 would then be converted to a negative value. A
    // number written with a fraction, such as 3.0, matches neither case and is not whole.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<uint64_t>();
        if (whole > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(whole);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    return std::nullopt;
}

// The lowest value of T as `min` means that the caller sets no floor, so the type's own range is
// named. An int with min 0 gives "a whole number >= 0"; with the lowest int it gives "a whole
// number from -2147483648 to 2147483647".
template <typename T> std::string WholeNumberWords(T min) {
    if (min == std::numeric_limits<T>::min()) {
        return "a whole number from " + std::to_string(min) + " to " + std::to_string(std::numeric_limits<T>::max());
    }
    return "a whole number >= " + std::to_string(min);
}

// `byte` counts from 0, while the line and column shown count from 1. For "{\n  x" and byte 4, the
// text before it holds one break at index 1, so the line is 2 and the column is 4 - 1 - 1 + 1 = 3.
// Columns count bytes, so a character of several UTF-8 bytes moves the column by more than one.
std::string LineAndColumn(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    const std::string_view before = text.substr(0, byte);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? byte : byte - lastBreak - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

} // namespace

// Gives an empty text after a fault, which an empty file gives too, so only `ok()` tells them
// apart. A file over the limit keeps the platform's own reason; the other failures share one
// wording.
std::string ContentReader::ReadText(const std::filesystem::path& file) {
    engine::platform::FileFault fault;
    std::optional<std::string> text = engine::platform::ReadRegularFile(file, kMaxFileBytes, fault);
    if (!text) {
        FailFile(fault.kind == engine::platform::FileFault::Kind::TooLarge ? fault.reason : "cannot be read");
        return {};
    }
    return std::move(*text);
}

std::string ContentReader::ReadText(std::istream& in) {
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the stream's fail state although it delivered bytes, so the count
    // is tested as well or the tail would be lost. A stream of 70000 bytes gives 65536, then 4464
    // with the fail state set, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk rather than at the end, so an endless stream stops at most one
        // chunk past the limit.
        if (text.size() > kMaxFileBytes) {
            FailFile("larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return {};
        }
    }
    // Reaching the end also sets the fail state, so only `bad()` shows that the reading itself
    // broke off.
    if (in.bad()) {
        FailFile("cannot be read");
        return {};
    }
    return text;
}

// The result is an object in every case, empty after a fault. Syntax faults are caught before the
// library's general exception, their base class, because only they carry a byte position; that
// position is lowered by one to point at the offending byte, with 0 left alone so that it cannot
// wrap.
ContentReader::Json ContentReader::Parse(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& fault) {
        // The byte count includes the byte the parser stopped at.
        FailFile("expected a JSON object (not valid JSON at " +
                 LineAndColumn(text, fault.byte == 0 ? 0 : fault.byte - 1) + ")");
        return Json::object();
    } catch (const Json::exception&) {
        // The parser's one other fault: a number beyond the range of a double (1e400).
        FailFile("expected a JSON object (a number beyond range)");
        return Json::object();
    }
    // Text such as [1] or 5 is valid JSON, yet has no members to look up by key.
    if (!root.is_object()) {
        FailFile("expected a JSON object");
        return Json::object();
    }
    return root;
}

// Parsing is skipped when the reading failed, since the empty text would only produce a second,
// misleading syntax fault.
ContentReader::Json ContentReader::ParseFile(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    return ok() ? Parse(text) : Json::object();
}

// Asks without recording a fault, which is how a loader treats a member as optional: the typed
// reads report a missing one. A member that is present but null counts as there.
bool ContentReader::Has(const Json& parent, std::string_view key) {
    return parent.is_object() && parent.contains(key);
}

// A wrong shape is reported by the point read; the signs are looked at only when that passed,
// because the neutral point would otherwise fail them too.
engine::Vec2 ContentReader::Size(const Json& parent, const std::string& path, std::string_view key) {
    const engine::Vec2 size = Point(parent, path, key);
    if (ok() && (size.x <= 0 || size.y <= 0)) {
        Fail(FieldPath(path, key), "a width and a height > 0");
    }
    return size;
}

engine::Color ContentReader::Color(const Json& parent, const std::string& path, std::string_view key) {
    const std::string text = String(parent, path, key);
    // The length is tested before text[0] is read. After an earlier fault the text is empty, so
    // this is false and the neutral white is returned while the first fault stays.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        Fail(FieldPath(path, key), "a colour #RRGGBB or #RRGGBBAA");
        return engine::Color::White();
    }
    // At most eight hexadecimal digits get here, so the value fits in 32 bits and needs no
    // overflow check.
    const unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
    if (text.size() == 7) {
        return engine::Color::Hex(static_cast<unsigned>(value));
    }
    // The last two digits are the alpha. "#FF800080" splits into the colour 0xFF8000 and the alpha
    // 0x80, which is 128 / 255, about 0.5.
    return engine::Color::Hex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xff) / 255.0f);
}

std::string FieldPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string ItemPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

// The first fault wins because later ones are often only its consequences.
void ContentReader::Fail(const std::string& fieldPath, std::string_view expected) {
    if (error_.empty()) {
        error_ = file_ + ": " + fieldPath + ": expected " + std::string(expected);
    }
}

// For faults of the file as a whole: no field is named and "expected" is not added, so `what` has
// to read as a full phrase.
void ContentReader::FailFile(std::string_view what) {
    if (error_.empty()) {
        error_ = file_ + ": " + std::string(what);
    }
}

void ContentReader::RefuseUnknownKeys(const Json& node, const std::string& path,
                                      std::initializer_list<std::string_view> known) {
    RefuseUnknownKeys(node, path, std::span<const std::string_view>(known.begin(), known.size()));
}

void ContentReader::RefuseUnknownKeys(const Json& node, const std::string& path,
                                      std::span<const std::string_view> known) {
    // A node that is not an object passes silently here; reading it as an object or looking up a
    // member in it reports the wrong type.
    if (!ok() || !node.is_object()) {
        return;
    }
    for (const auto& [key, value] : node.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // Written directly because the wording differs from that of `Fail`; the check of
            // `ok()` above keeps an earlier fault from being overwritten. The search ends at the
            // first unknown key.
            error_ = file_ + ": " + FieldPath(path, engine::LogText(key)) + ": unknown key";
            return;
        }
    }
}

// The lookup behind the reads by key. The reference points into `parent`, so the tree must outlive
// it. A member holding null is returned as found and is not treated as missing, which
// `NullableList` relies on.
const ContentReader::Json& ContentReader::Member(const Json& parent, const std::string& path, std::string_view key) {
    if (!ok()) {
        return Null();
    }
    if (!parent.is_object()) {
        // The fault lies in the parent, so its own path is named; at the top, where the path is
        // empty, the key stands in for it.
        Fail(path.empty() ? std::string(key) : path, "an object");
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
    return ok() ? value : Null();
}

const ContentReader::Json& ContentReader::Array(const Json& parent, const std::string& path, std::string_view key,
                                                size_t minSize) {
    const Json& value = Member(parent, path, key);
    // A list shorter than `minSize` is a fault of the list itself, so a caller that asked for 2
    // entries may read items 0 and 1 once `ok()` holds.
    if (ok() && (!value.is_array() || value.size() < minSize)) {
        Fail(FieldPath(path, key),
             minSize == 0 ? std::string("a list") : "a list of at least " + std::to_string(minSize) + " entries");
    }
    return ok() ? value : Null();
}

// The conversion runs only while `ok()` holds, which here also means that the value passed the
// range check.
float ContentReader::FloatOf(const Json& value, const std::string& fieldPath) {
    if (ok() && !IsFloat(value)) {
        Fail(fieldPath, "a number");
    }
    return ok() ? value.get<float>() : 0.0f;
}

// `good` is worked out even after a fault; the null that arrives then is stopped by the type test
// before any conversion. The lowest double as `min` means no floor and changes the wording.
double ContentReader::DoubleOf(const Json& value, const std::string& fieldPath, double min) {
    const bool good = value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min;
    if (ok() && !good) {
        Fail(fieldPath, min == std::numeric_limits<double>::lowest()
                            ? std::string("a number")
                            : "a number >= " + text::FormatGeneral(static_cast<float>(min)));
    }
    return ok() ? value.get<double>() : 0.0;
}

// The value is compared as 64 bits before it is narrowed: 3000000000 is a whole number but exceeds
// an int, so it is a fault rather than a wrapped negative.
int ContentReader::IntOf(const Json& value, const std::string& fieldPath, int min) {
    const auto whole = WholeNumber(value);
    if (ok() && (!whole || *whole < min || *whole > std::numeric_limits<int>::max())) {
        Fail(fieldPath, WholeNumberWords(min));
    }
    // `whole` is known to hold a value here, since an empty one has just cleared `ok()`. The
    // neutral value is `min`, not 0, so it still respects the caller's floor.
    return ok() ? static_cast<int>(*whole) : min;
}

int64_t ContentReader::Int64Of(const Json& value, const std::string& fieldPath, int64_t min) {
    const auto whole = WholeNumber(value);
    // No upper check is needed, as `WholeNumber` already gives nothing above the 64-bit maximum.
    if (ok() && (!whole || *whole < min)) {
        Fail(fieldPath, WholeNumberWords(min));
    }
    return ok() ? *whole : min;
}

bool ContentReader::BoolOf(const Json& value, const std::string& fieldPath) {
    if (ok() && !value.is_boolean()) {
        Fail(fieldPath, "true or false");
    }
    return ok() && value.get<bool>();
}

engine::Vec2 ContentReader::PointOf(const Json& value, const std::string& fieldPath) {
    // The order matters: the two items may be indexed only after the value is known to be a list
    // of exactly two.
    if (ok() && (!value.is_array() || value.size() != 2 || !IsFloat(value[0]) || !IsFloat(value[1]))) {
        Fail(fieldPath, "a point [x, y]");
    }
    return ok() ? engine::Vec2{value[0].get<float>(), value[1].get<float>()} : engine::Vec2{};
}

float ContentReader::Float(const Json& parent, const std::string& path, std::string_view key) {
    return FloatOf(Member(parent, path, key), FieldPath(path, key));
}

// The type is checked first and the floor second, each with its own wording. The neutral value is
// 0 even when `min` is above it.
float ContentReader::FloatAtLeast(const Json& parent, const std::string& path, std::string_view key, float min) {
    const float value = Float(parent, path, key);
    if (ok() && value < min) {
        Fail(FieldPath(path, key), "a number >= " + text::FormatGeneral(min));
    }
    return ok() ? value : 0.0f;
}

double ContentReader::Double(const Json& parent, const std::string& path, std::string_view key, double min) {
    return DoubleOf(Member(parent, path, key), FieldPath(path, key), min);
}

int ContentReader::Int(const Json& parent, const std::string& path, std::string_view key, int min) {
    return IntOf(Member(parent, path, key), FieldPath(path, key), min);
}

int64_t ContentReader::Int64(const Json& parent, const std::string& path, std::string_view key, int64_t min) {
    return Int64Of(Member(parent, path, key), FieldPath(path, key), min);
}

bool ContentReader::Bool(const Json& parent, const std::string& path, std::string_view key) {
    return BoolOf(Member(parent, path, key), FieldPath(path, key));
}

std::string ContentReader::String(const Json& parent, const std::string& path, std::string_view key) {
    const Json& value = Member(parent, path, key);
    // An empty text is a fault as well, so an empty result means that some read has failed.
    if (ok() && (!value.is_string() || value.get_ref<const std::string&>().empty())) {
        Fail(FieldPath(path, key), "a non-empty text");
    }
    return ok() ? value.get<std::string>() : std::string();
}

engine::Vec2 ContentReader::Point(const Json& parent, const std::string& path, std::string_view key) {
    return PointOf(Member(parent, path, key), FieldPath(path, key));
}

// Index 0 is both the first name and the neutral value, so a caller must check `ok()` before
// acting on it. The comparison is exact, including case.
int ContentReader::OneOf(const Json& parent, const std::string& path, std::string_view key,
                         std::initializer_list<std::string_view> names) {
    const Json& value = Member(parent, path, key);
    if (!ok()) {
        return 0;
    }
    if (value.is_string()) {
        const auto found = std::find(names.begin(), names.end(), value.get_ref<const std::string&>());
        if (found != names.end()) {
            return static_cast<int>(found - names.begin());
        }
    }
    std::string expected = "one of";
    for (std::string_view name : names) {
        // "one of" is 6 characters long, so the first name follows a space and later ones a comma:
        // one of "a", "b".
        expected += (expected.size() > 6 ? ", \"" : " \"") + std::string(name) + "\"";
    }
    Fail(FieldPath(path, key), expected);
    return 0;
}

float ContentReader::FloatItem(const Json& list, const std::string& path, size_t index) {
    return ok() ? FloatOf(ItemAt(list, index), ItemPath(path, index)) : 0.0f;
}

int ContentReader::IntItem(const Json& list, const std::string& path, size_t index, int min) {
    return ok() ? IntOf(ItemAt(list, index), ItemPath(path, index), min) : min;
}

engine::Vec2 ContentReader::PointItem(const Json& list, const std::string& path, size_t index) {
    return ok() ? PointOf(ItemAt(list, index), ItemPath(path, index)) : engine::Vec2{};
}

// Picks the typed check at compile time, so one list reader serves all element types. `min` has no
// meaning for bool and is ignored there; the float case tests the floor itself because `FloatOf`
// takes none.
template <typename T> T ContentReader::ItemOf(const Json& value, const std::string& fieldPath, T min) {
    if constexpr (std::is_same_v<T, bool>) {
        return BoolOf(value, fieldPath);
    } else if constexpr (std::is_same_v<T, int>) {
        return IntOf(value, fieldPath, min);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return Int64Of(value, fieldPath, min);
    } else {
        static_assert(std::is_same_v<T, float>);
        const float number = FloatOf(value, fieldPath);
        if (ok() && number < min) {
            Fail(fieldPath, "a number >= " + text::FormatGeneral(min));
        }
        return ok() ? number : 0.0f;
    }
}

template <typename T>
std::optional<std::vector<T>> ContentReader::NullableList(const Json& parent, const std::string& path,
                                                          std::string_view key, T min) {
    const Json& value = Member(parent, path, key);
    const std::string listPath = FieldPath(path, key);
    // Null is an accepted value and gives nothing without a fault, while a missing key has already
    // failed in the lookup. Both return nothing, so the caller tells them apart by `ok()`.
    if (!ok() || value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_array()) {
        Fail(listPath, "null or a list");
        return std::nullopt;
    }
    std::vector<T> list;
    list.reserve(value.size());
    // Stops at the first bad item, and the partly filled list is then dropped.
    for (size_t i = 0; ok() && i < value.size(); ++i) {
        list.push_back(ItemOf<T>(value[i], ItemPath(listPath, i), min));
    }
    return ok() ? std::optional<std::vector<T>>(std::move(list)) : std::nullopt;
}

// The template's body is in this source file, so other files can link only against the element
// types instantiated here: bool, int, int64_t and float. A new type needs a line here and a branch
// in `ItemOf`.
template std::optional<std::vector<bool>> ContentReader::NullableList(const Json&, const std::string&, std::string_view,
                                                                      bool);
template std::optional<std::vector<int>> ContentReader::NullableList(const Json&, const std::string&, std::string_view,
                                                                     int);
template std::optional<std::vector<int64_t>> ContentReader::NullableList(const Json&, const std::string&,
                                                                         std::string_view, int64_t);
template std::optional<std::vector<float>> ContentReader::NullableList(const Json&, const std::string&,
                                                                       std::string_view, float);

} // namespace game::content
