#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game::content {

/// Reads the fields of one content file and keeps the first fault as one line naming the file, the field and what
/// was expected ("content/board.json: cones.kinds[2].probability: expected a whole number >= 0"). After a fault every
/// read returns a neutral value, so a loader reads on and checks `ok()` once at the end.
///
/// Every read takes the parent node, the parent's path and the member's key.
class ContentReader {
public:
    using Json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Parses the file's text; a syntax fault is reported against the whole file.
    Json Parse(std::string_view text);

    const Json& Object(const Json& parent, const std::string& path, std::string_view key);
    const Json& Array(const Json& parent, const std::string& path, std::string_view key, size_t minSize = 0);
    float Float(const Json& parent, const std::string& path, std::string_view key);
    float FloatAtLeast(const Json& parent, const std::string& path, std::string_view key, float min);
    int Int(const Json& parent, const std::string& path, std::string_view key, int min);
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

    /// Refuses a member of `node` that is not one of `known`: a misspelt key is a fault, never silently skipped.
    void RefuseUnknownKeys(const Json& node, const std::string& path, std::initializer_list<std::string_view> known);

    /// Records a fault of a field, unless an earlier one is already recorded.
    void Fail(const std::string& fieldPath, std::string_view expected);

private:
    const Json& Member(const Json& parent, const std::string& path, std::string_view key);

    std::string file_;
    std::string error_;
};

/// The whole text of a content file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

/// "parent.key", or "key" at the top.
std::string FieldPath(const std::string& parent, std::string_view key);
/// "parent[index]".
std::string ItemPath(const std::string& parent, size_t index);

} // namespace game::content
