#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace game::sim {

/// A check of one answer in a script: `PATH OP VALUE`, where PATH is a dotted path into the answer ("objects.0.text",
/// "events.size"), OP one of == != < <= > >= contains, and VALUE a JSON value (a bare word counts as a string) or
/// "last.PATH", the value at PATH in the previous answer of the same command (to check that something was kept).
/// Returns an empty string when the check holds, else what was found.
std::string CheckAnswer(const nlohmann::json& answer, std::string_view check, const nlohmann::json& previous);

} // namespace game::sim
