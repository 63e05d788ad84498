/*
 * Checks JSON fields one at a time and delays every write until the whole object is known to be
 * good. Each reader calls Take to mark and find the key, validates the value, then queues an
 * assignment with Store or records a message with Fail. Finish looks for unknown keys and then
 * runs the queue or drops it. It must therefore come after all reads, while the JSON object and
 * the output variables are still alive.
 */
#include "game/data/json_fields.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Data {
namespace {

// Accepts only numbers that nlohmann holds as integers, so 3.0 and 3e2 are refused although their
// values are whole.
std::optional<int64_t> WholeNumber(const nlohmann::json& value) {
    // The unsigned case comes first because is_number_integer is also true for unsigned values.
    // Without the limit check, 9223372036854775808 would turn negative in the cast.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    return std::nullopt;
}

std::optional<double> FiniteNumber(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double v = value.get<double>();
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Supplies the "expected" part of the message when Element refuses a value, so the ranges in the
// text must agree with the checks made there.
template <typename T> const char* ElementWords() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "a whole number from -2147483648 to 2147483647";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "a whole number from -9223372036854775808 to 9223372036854775807";
    } else if constexpr (std::is_same_v<T, float>) {
        return "a number within the range of a 32-bit float";
    } else {
        return "a number";
    }
}

template <typename T> const char* ElementsWords() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false values";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "whole numbers from -2147483648 to 2147483647";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "whole numbers from -9223372036854775808 to 9223372036854775807";
    } else {
        return "numbers within the range of a 32-bit float";
    }
}

} // namespace

double ShortestDecimal(float value) {
    // Infinity and NaN have no decimal digits to shorten and go back unchanged.
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    // to_chars without a precision writes the fewest digits that still read back as the same
    // float. Parsing that text as a double gives the double nearest to the short decimal: 0.12f
    // becomes "0.12" and then 0.12, where a direct cast would keep the float's rounding error. The
    // longest such text fits well within 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

// The object is held by reference, not copied, so it must outlive this reader.
JsonFields::JsonFields(std::string source, const nlohmann::json& object, Keys keys, std::string prefix)
    : source_(std::move(source)), object_(object), keys_(keys), prefix_(std::move(prefix)) {}

std::optional<nlohmann::json> JsonFields::ParseFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseText then reports as not being a JSON
    // object.
    text << in.rdbuf();
    return ParseText(text.str(), file.string(), error);
}

std::optional<nlohmann::json> JsonFields::ParseText(std::string_view text, std::string_view source,
                                                    std::string& error) {
    // With exceptions off, a syntax error comes back as a discarded value, so broken text and a
    // valid non-object such as [1] end in the same message.
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        error = std::string(source) + ": expected one JSON object";
        return std::nullopt;
    }
    return json;
}

const nlohmann::json* JsonFields::Take(const char* name) {
    // Marked before the lookup and whatever the value turns out to be, so Finish does not call a
    // known field unknown.
    seen_.insert(name);
    const auto it = object_.find(name);
    if (it == object_.end()) {
        if (keys_ == Keys::Required) {
            Fail(name, "a value, but the field is missing");
        }
        return nullptr;
    }
    // Points into the caller's object and is valid only as long as that object is alive and
    // unchanged.
    return &*it;
}

void JsonFields::Fail(std::string_view field, std::string_view expected) {
    // Only the first failure is kept; later ones are dropped, so the order of the reads decides
    // which bad field is named.
    if (!error_) {
        error_ = source_ + ": " + prefix_ + std::string(field) + ": expected " + std::string(expected);
    }
}

void JsonFields::FailLine(std::string line) {
    if (!error_) {
        error_ = std::move(line);
    }
}

// Converts one value to T, or records a failure under the given field name and returns nothing.
// Callers need not report it again.
template <typename T> std::optional<T> JsonFields::Element(const nlohmann::json& value, const std::string& field) {
    std::optional<T> result;
    // bool must be tested before the integral branch, since std::is_integral_v is true for it as
    // well.
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) {
            result = value.get<bool>();
        }
    } else if constexpr (std::is_integral_v<T>) {
        const auto whole = WholeNumber(value);
        if (whole && *whole >= std::numeric_limits<T>::min() && *whole <= std::numeric_limits<T>::max()) {
            result = static_cast<T>(*whole);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        const auto number = FiniteNumber(value);
        // The range is checked while the number is still a double: 1e39 is finite there but has no
        // float value, and casting it would be undefined.
        if (number && std::fabs(*number) <= std::numeric_limits<float>::max()) {
            result = static_cast<float>(*number);
        }
    } else {
        result = FiniteNumber(value);
    }
    if (!result) {
        Fail(field, ElementWords<T>());
    }
    return result;
}

void JsonFields::Read(const char* name, bool& out) {
    if (const auto* value = Take(name)) {
        if (const auto v = Element<bool>(*value, name)) {
            Store(out, *v);
        }
    }
}

void JsonFields::Read(const char* name, int32_t& out, int32_t min) {
    if (const auto* value = Take(name)) {
        const auto whole = WholeNumber(*value);
        // Compared in 64 bits, so 2147483648 is refused here instead of wrapping in the cast
        // below.
        if (!whole || *whole < min || *whole > std::numeric_limits<int32_t>::max()) {
            Fail(name, min == 0 ? "a whole number >= 0" : ElementWords<int32_t>());
            return;
        }
        Store(out, static_cast<int32_t>(*whole));
    }
}

void JsonFields::Read(const char* name, int64_t& out) {
    if (const auto* value = Take(name)) {
        if (const auto v = Element<int64_t>(*value, name)) {
            Store(out, *v);
        }
    }
}

void JsonFields::Read(const char* name, float& out, float min) {
    if (const auto* value = Take(name)) {
        const auto v = Element<float>(*value, name);
        // An empty result has already been reported by Element, so only a converted number that is
        // too small is reported here.
        if (v && *v < min) {
            Fail(name, "a number >= 0");
        } else if (v) {
            Store(out, *v);
        }
    }
}

void JsonFields::Read(const char* name, double& out) {
    if (const auto* value = Take(name)) {
        if (const auto v = Element<double>(*value, name)) {
            Store(out, *v);
        }
    }
}

void JsonFields::Read(const char* name, std::string& out) {
    if (const auto* value = Take(name)) {
        if (!value->is_string()) {
            Fail(name, "a text");
            return;
        }
        Store(out, value->get<std::string>());
    }
}

void JsonFields::ReadAscending(const char* name, std::vector<int32_t>& out, int32_t min) {
    const auto* value = Take(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        Fail(name, "an ascending array of whole numbers >= 0");
        return;
    }
    std::vector<int32_t> list;
    for (const auto& entry : *value) {
        const auto whole = WholeNumber(entry);
        // The first entry is held to min and each later one to its predecessor. With min 0, [10,
        // 10, 5] fails at index 2, which must be at least 10.
        const int64_t floor = list.empty() ? min : list.back();
        if (!whole || *whole < floor || *whole > std::numeric_limits<int32_t>::max()) {
            Fail(std::string(name) + "[" + std::to_string(list.size()) + "]",
                 "a whole number >= " + std::to_string(floor) + " (the list ascends)");
            return;
        }
        list.push_back(static_cast<int32_t>(*whole));
    }
    Store(out, std::move(list));
}

template <typename T> void JsonFields::Read(const char* name, std::optional<std::vector<T>>& out) {
    const auto* value = Take(name);
    if (value == nullptr) {
        return;
    }
    // Null stores an absent list, while [] falls through and stores a present but empty one; the
    // two stay distinct.
    if (value->is_null()) {
        Store(out, std::optional<std::vector<T>>());
        return;
    }
    if (!value->is_array()) {
        Fail(name, std::string("null or an array of ") + ElementsWords<T>());
        return;
    }
    std::vector<T> list;
    list.reserve(value->size());
    for (const auto& entry : *value) {
        // The list's size is the index of the entry being read, so a bad second entry is reported
        // as name[1].
        const auto element = Element<T>(entry, std::string(name) + "[" + std::to_string(list.size()) + "]");
        if (!element) {
            return;
        }
        list.push_back(*element);
    }
    Store(out, std::optional<std::vector<T>>(std::move(list)));
}

// The template body is in this source file, so each element type used elsewhere needs an
// instantiation here or linking fails.
template void JsonFields::Read(const char*, std::optional<std::vector<bool>>&);
template void JsonFields::Read(const char*, std::optional<std::vector<int32_t>>&);
template void JsonFields::Read(const char*, std::optional<std::vector<int64_t>>&);
template void JsonFields::Read(const char*, std::optional<std::vector<float>>&);

std::optional<std::string> JsonFields::Finish() {
    // Skipped after an earlier failure, so an unknown key never hides a bad value found before it.
    if (!error_) {
        for (const auto& [key, value] : object_.items()) {
            if (!seen_.contains(key)) {
                error_ = source_ + ": " + prefix_ + key + ": unknown field";
                break;
            }
        }
    }
    if (error_) {
        pending_.clear();
        return error_;
    }
    // Runs in the order of the reads; each entry writes through a reference taken at read time.
    // Emptying the queue afterwards keeps a second call from storing moved-from values.
    for (auto& store : pending_) {
        store();
    }
    pending_.clear();
    return std::nullopt;
}

} // namespace Data
