/*
 * Reads the service settings from JSON and accepts them only when every field has the expected
 * shape, so a mistyped key, address or number is reported at loading. Small character and label
 * tests build up to one validator per kind of text, and `Read` passes these to the helpers that
 * fetch a field and record the fault. Both entry points create a reader, obtain the root from a
 * text or a file, and share `Read`. The result is either complete settings or the first fault,
 * never a partly filled object.
 */
#include "game/content/settings_content.h"

#include <algorithm>
#include <cctype>

namespace game::content {
namespace {

using Json = nlohmann::json;
using engine::platform::SecretKey;
using engine::platform::Settings;

bool IsAlnum(char c) {
    // The cast is needed because a negative char, as in bytes above 127, is undefined for the
    // <cctype> functions.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True for an empty text, so the callers test the length or emptiness themselves.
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
    // The loop also runs when `start` equals the size, which makes a trailing dot count as an
    // empty label. "a." gives "a", then an empty label at 2, and is refused; "a.b" moves `start`
    // from 0 to 2 to 4 and ends with two labels. An empty text fails on its first label.
    int labels = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further dot, `find` gives npos, which `min` turns into the end of the text.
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

// Host names of two or more labels, none starting or ending with a hyphen.
bool IsHostName(std::string_view text) {
    if (!IsDottedName(text, IsHostChar, 2)) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // The tests of the two ends come before the neighbours are read, so neither index leaves
        // the text. "my-app.example.com" passes, while "my-.example.com" fails because a dot
        // follows the hyphen.
        const bool labelEdge = i == 0 || i + 1 == text.size() || text[i - 1] == '.' || text[i + 1] == '.';
        if (text[i] == '-' && labelEdge) {
            return false;
        }
    }
    return true;
}

// The pages' paths are appended to it, so it is a secure address of a host alone.
bool IsPagesAddress(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    return text.starts_with(scheme) && IsHostName(text.substr(scheme.size()));
}

bool IsMailLocalChar(char c) {
    return IsAlnum(c) || c == '_' || c == '-' || c == '+';
}

// It goes into a mailto address unescaped, so it keeps to the plain characters of addresses: dot-separated words
// before the '@' (no dot at either end, none doubled), a host name after it.
bool IsEmail(std::string_view text) {
    // Splits at the first '@'; a second one lands in the host part, where it is not an allowed
    // character.
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    return IsDottedName(text.substr(0, at), IsMailLocalChar, 1) && IsHostName(text.substr(at + 1));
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
        // Looks only at the first character of each segment, so "com.example.game2" passes and
        // "com.2game" fails, although digits are allowed later in a segment.
        if ((i == 0 || text[i - 1] == '.') && !std::isalpha(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// A text of the shape `valid` accepts; anything else there is a fault that says what was expected.
std::string Text(ContentReader& reader, const Json& group, const std::string& path, std::string_view key,
                 bool (*valid)(std::string_view), std::string_view expected) {
    // Fetched as a raw member rather than as a string, so an empty or non-text value gets the
    // wording of the expected shape. The fault line carries the path and that wording, not the
    // value found.
    const Json& value = reader.Member(group, path, key);
    if (reader.ok() && !(value.is_string() && valid(value.get_ref<const std::string&>()))) {
        reader.Fail(FieldPath(path, key), expected);
    }
    return reader.ok() ? value.get<std::string>() : std::string();
}

// Both bounds are inclusive, and whole numbers are accepted as well as fractions. `expected` is
// written by hand, so it must be changed together with `min` and `max`.
double Number(ContentReader& reader, const Json& group, const std::string& path, std::string_view key, double min,
              double max, std::string_view expected) {
    const Json& value = reader.Member(group, path, key);
    // Evaluated even after a fault; the null that arrives then fails the type test before any
    // conversion.
    const bool good = value.is_number() && value.get<double>() >= min && value.get<double>() <= max;
    if (reader.ok() && !good) {
        reader.Fail(FieldPath(path, key), expected);
    }
    return reader.ok() ? value.get<double>() : 0;
}

// Every group and field is required. The groups follow one pattern: fetch the object, refuse keys
// outside its list, then read the fields. A new field therefore has to be added both to the key
// list and to the reads, or its key is refused. No step checks for failure, since reads after a
// fault are harmless.
engine::Result<Settings> Read(ContentReader& reader, const Json& root) {
    Settings settings;
    reader.RefuseUnknownKeys(root, "", {"ads", "analytics", "attribution", "socialNetwork", "links"});

    const Json& ads = reader.Object(root, "", "ads");
    reader.RefuseUnknownKeys(ads, "ads", {"sdkKey", "rewardedAdUnitId", "fillRate", "loadSeconds", "videoSeconds"});
    settings.ads.sdkKey =
        SecretKey(Text(reader, ads, "ads", "sdkKey", IsSdkKey, "86 characters (letters, digits, '_' or '-')"));
    settings.ads.rewardedAdUnitId =
        Text(reader, ads, "ads", "rewardedAdUnitId", IsAdUnitId, "16 lower-case hexadecimal digits");
    settings.ads.fillRate = Number(reader, ads, "ads", "fillRate", 0, 1, "a number from 0 to 1");
    settings.ads.loadSeconds = Number(reader, ads, "ads", "loadSeconds", 0, 600, "a number of seconds from 0 to 600");
    // The floor is 1 here, so a video length of 0 is refused while a loading time of 0 is
    // accepted.
    settings.ads.videoSeconds = Number(reader, ads, "ads", "videoSeconds", 1, 600, "a number of seconds from 1 to 600");

    const Json& analytics = reader.Object(root, "", "analytics");
    reader.RefuseUnknownKeys(analytics, "analytics", {"checkFails", "checkSeconds"});
    settings.analytics.checkFails = reader.Bool(analytics, "analytics", "checkFails");
    settings.analytics.checkSeconds =
        Number(reader, analytics, "analytics", "checkSeconds", 0, 600, "a number of seconds from 0 to 600");

    const Json& attribution = reader.Object(root, "", "attribution");
    reader.RefuseUnknownKeys(attribution, "attribution", {"apiKey"});
    settings.attributionApiKey = SecretKey(
        Text(reader, attribution, "attribution", "apiKey", IsAttributionKey, "32 upper-case letters and digits"));

    const Json& social = reader.Object(root, "", "socialNetwork");
    reader.RefuseUnknownKeys(social, "socialNetwork", {"initFails"});
    settings.socialNetwork.initFails = reader.Bool(social, "socialNetwork", "initFails");

    const Json& links = reader.Object(root, "", "links");
    reader.RefuseUnknownKeys(links, "links", {"pagesAddress", "contactEmail", "storePackageId"});
    settings.links.pagesAddress = Text(reader, links, "links", "pagesAddress", IsPagesAddress,
                                       "a secure address of a host alone, like https://example.com");
    settings.links.contactEmail =
        Text(reader, links, "links", "contactEmail", IsEmail, "an e-mail address, like name@example.com");
    settings.links.storePackageId =
        Text(reader, links, "links", "storePackageId", IsPackageId, "a package identifier, like com.example.game");
    // After a fault `settings` holds neutral values among the real ones, so it is dropped as a
    // whole.
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return settings;
}

} // namespace

// `shownName` is what the fault line begins with, so a text without a file can still be named.
engine::Result<Settings> ParseSettings(std::string_view text, const std::string& shownName) {
    ContentReader reader(shownName);
    const Json root = reader.Parse(text);
    return Read(reader, root);
}

// The file is opened by `file`, but faults name it by `shownName`.
engine::Result<Settings> LoadSettings(const std::filesystem::path& file, const std::string& shownName) {
    ContentReader reader(shownName);
    const Json root = reader.ParseFile(file);
    return Read(reader, root);
}

} // namespace game::content
