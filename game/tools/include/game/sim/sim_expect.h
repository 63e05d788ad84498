#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace game::sim {

/// Far deeper than any answer of the game, and shallow enough for any stack.
inline constexpr std::size_t kMaxExpectedNesting = 64;

/// A check of one answer in a script: `PATH OP VALUE`, where PATH is a dotted path into the answer ("objects.0.text",
/// "events.size"), OP one of == != < <= > >= contains, and VALUE a JSON value (a bare word counts as a string) or
/// "last.PATH", the value at PATH in the previous answer of the same command (to check that something was kept).
/// A check that does not hold is a fault saying what was found. A VALUE nested deeper than `kMaxExpectedNesting`
/// levels of arrays and objects is refused (comparing and printing recurse once per level).
engine::Result<> CheckAnswer(const nlohmann::json& answer, std::string_view check, const nlohmann::json& previous);

} // namespace game::sim
