/*
 * Turns JSON text into Settings and accepts no deviation: a missing, malformed or unknown field is
 * a fault. LoadSettings reads the file, ParseSettings checks the syntax, and Read fetches the
 * fields through a Reader. The Reader keeps the first fault and answers later requests with empty
 * values, so Read needs no checks in between, but its result counts only if the Reader has not
 * failed. The caller gets either the settings or one message that starts with shownName.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log_text.h"

namespace engine::platform {
namespace {

using nlohmann::json;

bool IsAlnum(char c) {
    // Where char is signed, bytes of non-ASCII text are negative, which isalnum does not accept;
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True for empty text, so the callers check the length or emptiness themselves.
bool AllOf(std::string_view text, bool (*allowed)(char)) {
    return std::all_of(text.begin(), text.end(), allowed);
}

bool IsSdkKey(std::string_view text) {
    return text.size() == 86 && AllOf(text, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}
bool IsAdUnitId(std::string_view text) {
    return text.size() == 16 && AllOf(text, IsLowerHex);
}
bool IsAttributionKey(std::string_view text) {
    return text.size() == 32 && AllOf(text, IsUpperOrDigit);
}

// Dot-separated labels, each non-empty and made of the allowed characters.
bool IsDottedName(std::string_view text, bool (*allowed)(char), int minimumLabels) {
    int labels = 0;
    size_t start = 0;
    // The bound includes the end of the text, so that a trailing dot yields an empty last label
    // and is refused, as is empty text. In example.com the labels start at 0 and 8; the next
    // start, 12, is past the size of 11 and ends the loop with two labels.
    while (start <= text.size()) {
        // Without a further dot, find returns npos, which min turns into the end of the text.
        const size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view label = text.substr(start, dot - start);
        if (label.empty() || !AllOf(label, allowed)) {
            return false;
        }
        ++labels;
        start = dot + 1;
    }
    return labels >= minimumLabels;
}

bool IsHostChar(char c) {
    return IsAlnum(c) || c == '-';
}

// The pages' paths are appended to it, so it is a secure address of a host alone.
bool IsPagesAddress(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    return text.starts_with(scheme) && IsDottedName(text.substr(scheme.size()), IsHostChar, 2);
}

// It goes into a mailto address unescaped, so it keeps to the plain characters of addresses.
bool IsEmail(std::string_view text) {
    // Splits at the first @. A second one falls into the host part, where it is not allowed.
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    const bool localOk =
        AllOf(text.substr(0, at), [](char c) { return IsAlnum(c) || c == '.' || c == '_' || c == '-' || c == '+'; });
    return localOk && IsDottedName(text.substr(at + 1), IsHostChar, 2);
}

bool IsPackageSegmentChar(char c) {
    return IsAlnum(c) || c == '_';
}

// An Android application id: two or more segments, each starting with a letter.
bool IsPackageId(std::string_view text) {
    if (!IsDottedName(text, IsPackageSegmentChar, 2)) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks at the first character of each segment: com.2game.app has valid labels but is
        // refused for the 2.
        if ((i == 0 || text[i - 1] == '.') && !std::isalpha(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// Reads the settings field by field and keeps the first fault as "<path>: <what was expected>".
class Reader {
public:
    // The fault text doubles as the flag, so there is no second state to keep in step.
    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }

    // A group of fields; a field it does not know is a fault (most often a misspelt name).
    const json* Group(const json& parent, const std::string& name, std::initializer_list<std::string_view> fields) {
        // The null pointer returned after a fault makes the field methods return their empty
        // values in turn. Otherwise the pointer leads into parent, which must outlive its use.
        if (failed()) {
            return nullptr;
        }
        const auto found = parent.find(name);
        if (found == parent.end() || !found->is_object()) {
            Fail(name, "expected an object");
            return nullptr;
        }
        for (const auto& item : found->items()) {
            if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) {
                Fail(name + "." + LogText(item.key()), "unknown field");
                return nullptr;
            }
        }
        return &*found;
    }

    std::string Text(const json* group, const std::string& groupName, const char* field,
                     bool (*valid)(std::string_view), std::string_view expected) {
        const json* value = Field(group, field);
        if (value == nullptr) {
            return {};
        }
        // The type is tested first because get_ref throws for anything but a string. The
        // validators used here refuse empty text, so an empty result comes with a recorded fault.
        if (!value->is_string() || !valid(value->get_ref<const std::string&>())) {
            Fail(groupName + "." + field, expected);
            return {};
        }
        return value->get<std::string>();
    }

    double Number(const json* group, const std::string& groupName, const char* field, double minimum, double maximum,
                  std::string_view expected) {
        const json* value = Field(group, field);
        if (value == nullptr) {
            return 0;
        }
        // Anything but a number becomes NaN, for which both comparisons below are false. The
        // negated test therefore refuses it, where a test for being below or above the range would
        // let it through. The limits themselves are allowed.
        const double number = value->is_number() ? value->get<double>() : std::nan("");
        if (!(number >= minimum && number <= maximum)) {
            Fail(groupName + "." + field, expected);
            return 0;
        }
        return number;
    }

    bool Flag(const json* group, const std::string& groupName, const char* field) {
        const json* value = Field(group, field);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            Fail(groupName + "." + field, "expected true or false");
            return false;
        }
        return value->get<bool>();
    }

    // Later faults are dropped, so the message names the first one met.
    void Fail(const std::string& path, std::string_view expected) {
        if (!failed()) {
            fault_ = path + ": " + std::string(expected);
        }
    }

private:
    // Missing fields report the same expectation as malformed ones, through the caller's check of a null value.
    const json* Field(const json* group, const char* field) {
        // Null means stop quietly, because a fault is already recorded. A missing field gives the
        // address of missing_ instead, a null value that fails the caller's type test and so gets
        // reported.
        if (failed() || group == nullptr) {
            return nullptr;
        }
        const auto found = group->find(field);
        return found == group->end() ? &missing_ : &*found;
    }

    std::string fault_;
    // A member, so that the pointer Field returns stays valid after the call.
    const json missing_;
};

Settings Read(const json& root, Reader& reader) {
    Settings settings;
    // Runs before the groups, so an unknown top-level name is reported ahead of a fault inside a
    // group. Keys come in sorted order, not in that of the file.
    for (const auto& item : root.items()) {
        if (item.key() != "ads" && item.key() != "analytics" && item.key() != "attribution" &&
            item.key() != "socialNetwork" && item.key() != "links") {
            reader.Fail(LogText(item.key()), "unknown field");
        }
    }

    // The order of the calls from here on decides which fault is reported when there are several.
    const json* ads =
        reader.Group(root, "ads", {"sdkKey", "rewardedAdUnitId", "fillRate", "loadSeconds", "videoSeconds"});
    settings.ads.sdkKey =
        SecretKey(reader.Text(ads, "ads", "sdkKey", IsSdkKey, "expected 86 characters (letters, digits, '_' or '-')"));
    settings.ads.rewardedAdUnitId =
        reader.Text(ads, "ads", "rewardedAdUnitId", IsAdUnitId, "expected 16 lower-case hexadecimal digits");
    settings.ads.fillRate = reader.Number(ads, "ads", "fillRate", 0, 1, "expected a number from 0 to 1");
    settings.ads.loadSeconds =
        reader.Number(ads, "ads", "loadSeconds", 0, 600, "expected a number of seconds from 0 to 600");
    // Unlike a load, which may take 0 seconds, a video lasts at least 1.
    settings.ads.videoSeconds =
        reader.Number(ads, "ads", "videoSeconds", 1, 600, "expected a number of seconds from 1 to 600");

    const json* analytics = reader.Group(root, "analytics", {"checkFails", "checkSeconds"});
    settings.analytics.checkFails = reader.Flag(analytics, "analytics", "checkFails");
    settings.analytics.checkSeconds =
        reader.Number(analytics, "analytics", "checkSeconds", 0, 600, "expected a number of seconds from 0 to 600");

    const json* attribution = reader.Group(root, "attribution", {"apiKey"});
    settings.attributionApiKey = SecretKey(reader.Text(attribution, "attribution", "apiKey", IsAttributionKey,
                                                       "expected 32 upper-case letters and digits"));

    const json* social = reader.Group(root, "socialNetwork", {"initFails"});
    settings.socialNetwork.initFails = reader.Flag(social, "socialNetwork", "initFails");

    const json* links = reader.Group(root, "links", {"pagesAddress", "contactEmail", "storePackageId"});
    settings.links.pagesAddress = reader.Text(links, "links", "pagesAddress", IsPagesAddress,
                                              "expected a secure address of a host alone, like https://example.com");
    settings.links.contactEmail =
        reader.Text(links, "links", "contactEmail", IsEmail, "expected an e-mail address, like name@example.com");
    settings.links.storePackageId = reader.Text(links, "links", "storePackageId", IsPackageId,
                                                "expected a package identifier, like com.example.game");
    return settings;
}

std::string LineAndColumn(std::string_view text, size_t byte) {
    // Keeps a position beyond the text at its end.
    byte = std::min(byte, text.size());
    const std::string_view before = text.substr(0, byte);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? byte : byte - lastBreak - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

} // namespace

SettingsResult ParseSettings(std::string_view text, std::string_view shownName) {
    const std::string prefix = std::string(shownName) + ": ";
    json root;
    try {
        // The parser counts bytes from 1, so the handler takes one off; a count of 0 is kept as it
        // is, because the unsigned value would wrap.
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        // The position after the last good byte is where the reader gave up.
        return {std::nullopt,
                prefix + "not valid JSON at " + LineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1)};
    }
    // Valid JSON may also be a list or a bare value, which has no fields to read.
    if (!root.is_object()) {
        return {std::nullopt, prefix + "expected a JSON object"};
    }
    Reader reader;
    Settings settings = Read(root, reader);
    // After a fault the settings are only partly filled, so they are dropped and the message alone
    // is returned.
    if (reader.failed()) {
        return {std::nullopt, prefix + reader.fault()};
    }
    return {std::move(settings), {}};
}

SettingsResult LoadSettings(const std::filesystem::path& file, std::string_view shownName) {
    // Binary mode leaves line ends untouched, so the positions in messages match the bytes of the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, std::string(shownName) + ": cannot be read (missing file?)"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), shownName);
}

} // namespace engine::platform
