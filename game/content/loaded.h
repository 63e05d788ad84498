#pragma once

#include <optional>
#include <string>
#include <variant>

namespace game::content {

/// What every loader gives: the loaded value, or the one line that names the file, the field and what was expected
/// ("content/board.json: cones.kinds[2].probability: expected a whole number >= 0").
template <typename T> using Loaded = std::variant<T, std::string>;

/// The value of a loader that applies a file to an object in place (the tuning data, a new player's state).
struct Applied {
    bool operator==(const Applied&) const = default;
};

/// The fault line of a result, or nothing when it loaded.
template <typename T> std::optional<std::string> FaultOf(const Loaded<T>& loaded) {
    if (const auto* fault = std::get_if<std::string>(&loaded)) {
        return *fault;
    }
    return std::nullopt;
}

} // namespace game::content
