#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Data {

/// A 32-bit float as the JSON number with its shortest decimal text (0.12, not 0.11999999731779099).
double ShortestDecimal(float value);

/// Reads the fields of one JSON object (a content file, a tool's input) and checks each. The first bad field gives
/// one line, "<source>: <field>: expected <what>", and nothing is stored: the values read are stored together by
/// `Finish`, only when every field was good.
class JsonFields {
public:
    enum class Keys { Optional, Required };

    /// `prefix` goes before every field name in messages ("fruits[2].").
    JsonFields(std::string source, const nlohmann::json& object, Keys keys, std::string prefix = "");

    /// Parses a whole file; nothing and `error` set when it cannot be read or is not a JSON object.
    static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error);
    /// Parses text; nothing and `error` set when it is not a JSON object.
    static std::optional<nlohmann::json> ParseText(std::string_view text, std::string_view source, std::string& error);

    void Read(const char* name, bool& out);
    void Read(const char* name, int32_t& out, int32_t min = std::numeric_limits<int32_t>::min());
    void Read(const char* name, int64_t& out);
    void Read(const char* name, float& out, float min = std::numeric_limits<float>::lowest());
    void Read(const char* name, double& out);
    void Read(const char* name, std::string& out);
    /// Whole numbers >= `min`, each not below the one before it.
    void ReadAscending(const char* name, std::vector<int32_t>& out, int32_t min);
    /// An array, or null for an absent list.
    template <typename T> void Read(const char* name, std::optional<std::vector<T>>& out);

    /// The raw value of a field that the caller checks itself (nullptr when absent); marks the field as known.
    const nlohmann::json* Take(const char* name);
    /// Records a failure found by the caller.
    void Fail(std::string_view field, std::string_view expected);
    /// Records a whole error line (of a nested object's reader).
    void FailLine(std::string line);
    /// Stores `value` into `out` at `Finish`, like the readers do.
    template <typename T> void Store(T& out, T value) {
        pending_.push_back([&out, value = std::move(value)]() mutable { out = std::move(value); });
    }

    bool failed() const { return error_.has_value(); }
    const std::string& source() const { return source_; }
    const std::string& prefix() const { return prefix_; }

    /// Checks that no unknown key is left (a misspelt field would otherwise be ignored), then stores every value.
    /// Returns nothing on success, else the error line.
    std::optional<std::string> Finish();

private:
    template <typename T> std::optional<T> Element(const nlohmann::json& value, const std::string& field);

    std::string source_;
    const nlohmann::json& object_;
    Keys keys_;
    std::string prefix_;
    std::set<std::string, std::less<>> seen_;
    std::vector<std::function<void()>> pending_;
    std::optional<std::string> error_;
};

} // namespace Data
