#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace game::content {

/// Every file the game reads whole (content, settings, a script) is at most this large: a wrong file named on the
/// command line gives one line instead of filling the memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

/// Reads the fields of one content file and keeps the first fault as one line naming the file, the field and what
/// was expected ("content/board.json: cones.kinds[2].probability: expected a whole number >= 0"). After a fault every
/// read returns a neutral value, so a loader reads on and checks `ok()` once at the end.
///
/// Every read takes the parent node, the parent's path and the member's key; the reads of list entries take the
/// list, its path and the index.
class ContentReader {
public:
    using Json = nlohmann::json;

    /// `file` is how messages name the file: "content/board.json" (relative to the content folder, wherever that
    /// is), "standard input", or a file named on the command line as it was given.
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// The whole text of a file or stream; one that cannot be read or is larger than `kMaxFileBytes` is a fault of
    /// the whole file, and the text is then empty. A file is read only when it is a regular one: a named pipe or a
    /// device at its name "cannot be read", as a folder or a missing file.
    std::string ReadText(const std::filesystem::path& file);
    std::string ReadText(std::istream& in);
    /// Parses the file's text; anything but one JSON object is a fault of the whole file.
    Json Parse(std::string_view text);
    /// `ReadText`, then `Parse`.
    Json ParseFile(const std::filesystem::path& file);

    /// Whether a member that may be left out is there.
    static bool Has(const Json& parent, std::string_view key);

    /// A member of any kind, which the caller checks itself; a missing one is a fault.
    const Json& Member(const Json& parent, const std::string& path, std::string_view key);
    const Json& Object(const Json& parent, const std::string& path, std::string_view key);
    const Json& Array(const Json& parent, const std::string& path, std::string_view key, size_t minSize = 0);
    /// A number a 32-bit float holds.
    float Float(const Json& parent, const std::string& path, std::string_view key);
    float FloatAtLeast(const Json& parent, const std::string& path, std::string_view key, float min);
    double Double(const Json& parent, const std::string& path, std::string_view key,
                  double min = std::numeric_limits<double>::lowest());
    /// A whole number from `min` to the largest 32-bit one.
    int Int(const Json& parent, const std::string& path, std::string_view key, int min);
    int64_t Int64(const Json& parent, const std::string& path, std::string_view key,
                  int64_t min = std::numeric_limits<int64_t>::min());
    bool Bool(const Json& parent, const std::string& path, std::string_view key);
    std::string String(const Json& parent, const std::string& path, std::string_view key);
    /// A point written as [x, y].
    engine::Vec2 Point(const Json& parent, const std::string& path, std::string_view key);
    /// A width and a height written as [w, h], both > 0.
    engine::Vec2 Size(const Json& parent, const std::string& path, std::string_view key);
    /// "#RRGGBB" or "#RRGGBBAA".
    engine::Color Color(const Json& parent, const std::string& path, std::string_view key);
    /// A string member that must be one of `names`; returns its index.
    int OneOf(const Json& parent, const std::string& path, std::string_view key,
              std::initializer_list<std::string_view> names);

    /// Reads of the entry `index` of a list, named "path[index]" in a fault.
    float FloatItem(const Json& list, const std::string& path, size_t index);
    int IntItem(const Json& list, const std::string& path, size_t index, int min);
    engine::Vec2 PointItem(const Json& list, const std::string& path, size_t index);

    /// A list that may be null (nothing then) of true/false values, 32- or 64-bit whole numbers or 32-bit floats,
    /// each number >= `min`.
    template <typename T>
    std::optional<std::vector<T>> NullableList(const Json& parent, const std::string& path, std::string_view key,
                                               T min = std::numeric_limits<T>::lowest());

    /// Refuses a member of `node` that is not one of `known`: a misspelt key is a fault, never silently skipped.
    void RefuseUnknownKeys(const Json& node, const std::string& path, std::initializer_list<std::string_view> known);
    void RefuseUnknownKeys(const Json& node, const std::string& path, std::span<const std::string_view> known);

    /// Records a fault of a field, unless an earlier one is already recorded.
    void Fail(const std::string& fieldPath, std::string_view expected);

private:
    // The checks of one value, named `fieldPath` in a fault.
    float FloatOf(const Json& value, const std::string& fieldPath);
    double DoubleOf(const Json& value, const std::string& fieldPath, double min);
    int IntOf(const Json& value, const std::string& fieldPath, int min);
    int64_t Int64Of(const Json& value, const std::string& fieldPath, int64_t min);
    bool BoolOf(const Json& value, const std::string& fieldPath);
    engine::Vec2 PointOf(const Json& value, const std::string& fieldPath);
    template <typename T> T ItemOf(const Json& value, const std::string& fieldPath, T min);

    /// Records a fault of the whole file ("cannot be read"), unless an earlier one is already recorded.
    void FailFile(std::string_view what);

    std::string file_;
    std::string error_;
};

/// How a content file's reader turns its parsed root into the file's value (or the reader's first fault).
template <typename T> using ReadRoot = engine::Result<T> (*)(ContentReader& reader, const nlohmann::json& root);

/// A content file `name` ("board.json") of a content folder, read whole through `read`; faults name it
/// "content/<name>".
template <typename T>
engine::Result<T> LoadContentFile(const std::filesystem::path& contentDir, const std::string& name, ReadRoot<T> read) {
    ContentReader reader("content/" + name);
    const nlohmann::json root = reader.ParseFile(contentDir / name);
    return read(reader, root);
}

/// The same from the file's text.
template <typename T>
engine::Result<T> ParseContentText(std::string_view text, const std::string& name, ReadRoot<T> read) {
    ContentReader reader("content/" + name);
    const nlohmann::json root = reader.Parse(text);
    return read(reader, root);
}

/// "parent.key", or "key" at the top.
std::string FieldPath(const std::string& parent, std::string_view key);
/// "parent[index]".
std::string ItemPath(const std::string& parent, size_t index);

} // namespace game::content
