/*
 * Checks one answer against a line such as `score >= 10`. CheckAnswer splits the line, and Select
 * walks the answer to the value its path names. The other side comes from ParseValue, or from
 * Select on the previous answer, and Compare decides. A typed value has to pass NestedWithin
 * before Compare sees it.
 */
#include "game/sim/sim_expect.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

namespace game::sim {
namespace {

// Splits at every dot and keeps empty parts: "a..b" gives "a", "" and "b". A key that itself holds
// a dot cannot be named.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return parts;
}

// A path part that names an array entry; a number too large for any array names none.
std::optional<size_t> IndexOf(const std::string& part) {
    size_t index = 0;
    // For an unsigned type from_chars takes no sign, so "-1" fails, and the test of end turns down
    // "3x".
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
        return std::nullopt;
    }
    return index;
}

// Follows a dotted path; "size" of an array or object gives its length.
const nlohmann::json* Select(const nlohmann::json& root, std::string_view path, nlohmann::json& scratch) {
    // The result points into root or at scratch, so both have to outlive it.
    const nlohmann::json* at = &root;
    for (const std::string& part : SplitPath(path)) {
        // Keys come first: an object with its own "size" entry gives that entry, not its length.
        if (at->is_object() && at->contains(part)) {
            at = &(*at)[part];
        } else if (const auto index = IndexOf(part); at->is_array() && index && *index < at->size()) {
            at = &(*at)[*index];
        } else if (part == "size" && (at->is_array() || at->is_object())) {
            // The length stands nowhere in the answer, so scratch holds it for the pointer.
            scratch = at->size();
            at = &scratch;
        } else {
            return nullptr;
        }
    }
    return at;
}

// The parser and the destructor do not recurse, but copying, comparing and printing do, once per level: a value is
// measured, without recursion, before any of those.
bool NestedWithin(const nlohmann::json& value, std::size_t levels) {
    // Each entry is a value with the number of arrays and objects around it. With 2 levels [[1]]
    // passes, while the third array of [[[1]]] is met at depth 2 and fails.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> open{{&value, 0}};
    while (!open.empty()) {
        // Copied out, because pop_back destroys the entry.
        const auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) {
            continue;
        }
        if (depth == levels) {
            return false;
        }
        for (const auto& item : *at) {
            open.emplace_back(&item, depth + 1);
        }
    }
    return true;
}

// Answers may echo bytes of the script that are not UTF-8; a plain dump would throw on them.
std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A JSON value, or else the text as a string.
nlohmann::json ParseValue(std::string_view text) {
    // `42` becomes a number, `true` a boolean and `menu` a string; quotes make 42 a string.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::string(text);
    }
    return parsed;
}

// Types that an operator does not fit give false: `<` between two strings does not hold.
bool Compare(const nlohmann::json& found, const std::string& op, const nlohmann::json& expected) {
    if (op == "contains") {
        if (found.is_string()) {
            // An unquoted 42 arrives as a number; printed again, it is found in "Level 42".
            const std::string part = expected.is_string() ? expected.get<std::string>() : Shown(expected);
            return found.get<std::string>().find(part) != std::string::npos;
        }
        if (found.is_array()) {
            for (const auto& item : found) {
                // An object also matches by its name: `contains play` finds {"name":"play"}.
                if (item == expected || (item.is_object() && item.value("name", nlohmann::json()) == expected)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Numbers meet as doubles, so 3 equals 3.0.
    if (found.is_number() && expected.is_number()) {
        const double a = found.get<double>();
        const double b = expected.get<double>();
        if (op == "==")
            return a == b;
        if (op == "!=")
            return a != b;
        if (op == "<")
            return a < b;
        if (op == "<=")
            return a <= b;
        if (op == ">")
            return a > b;
        if (op == ">=")
            return a >= b;
    }
    if (op == "==")
        return found == expected;
    if (op == "!=")
        return found != expected;
    return false;
}

} // namespace

engine::Result<> CheckAnswer(const nlohmann::json& answer, std::string_view check, const nlohmann::json& previous) {
    std::istringstream words{std::string(check)};
    std::string path;
    std::string op;
    words >> path >> op;
    std::string value;
    // The rest of the line is the value, inner spaces included, as in `title == Game over`.
    std::getline(words, value);
    // For a value of spaces alone the search gives npos, which erases it all, and the empty value
    // is refused below.
    value.erase(0, value.find_first_not_of(' '));
    static const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    if (path.empty() || value.empty() || std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps)) {
        return engine::Fault{"expected PATH OP VALUE with OP one of == != < <= > >= contains"};
    }
    nlohmann::json scratch;
    const nlohmann::json* found = Select(answer, path, scratch);
    if (found == nullptr) {
        return engine::Fault{"no " + path + " in " + Shown(answer)};
    }
    nlohmann::json expected;
    // In quotes, "last.x" begins with the quote mark and stays plain text.
    if (value.starts_with("last.")) {
        // Apart from scratch, which found may point at: with one for both, `events.size ==
        // last.events.size` would compare a length with itself.
        nlohmann::json previousScratch;
        const nlohmann::json* before = Select(previous, value.substr(5), previousScratch);
        if (before == nullptr) {
            return engine::Fault{"no " + value.substr(5) + " in the answer before"};
        }
        // A copy, since previousScratch ends with this block.
        expected = *before;
    } else {
        expected = ParseValue(value);
        if (!NestedWithin(expected, kMaxExpectedNesting)) {
            return engine::Fault{"the value is nested deeper than " + std::to_string(kMaxExpectedNesting) + " levels"};
        }
    }
    if (!Compare(*found, op, expected)) {
        return engine::Fault{path + " is " + Shown(*found)};
    }
    return {};
}

} // namespace game::sim
