/*
 * Checks that the settings file is taken when well formed and otherwise refused with one exact
 * line naming the file and the field. Most tests parse the shipped file, change a field in memory
 * and pass the dumped text to ParseSettings; LoadSettings covers reading from disk. Since the rest
 * of the settings stay as shipped, the changed field accounts for the message. Text that is not
 * valid JSON is written by hand, as a dump could not produce it.
 */
#include "game/content/settings_content.h"
#include "support/result.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/data/temp_folder.h"

namespace game::content {
namespace {

using nlohmann::json;

// The name shown in messages. It is passed separately from the path, so a message does not depend
// on where the content folder lies.
constexpr const char* kShown = "content/settings.json";

std::string ShippedText() {
    std::ifstream in(std::filesystem::path(TUMBLO_CONTENT_DIR) / "settings.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json Shipped() {
    return json::parse(ShippedText());
}

TEST(Settings, shipped_file_has_every_value_of_the_stated_shapes) {
    const auto result = LoadSettings(std::filesystem::path(TUMBLO_CONTENT_DIR) / "settings.json", kShown);
    ASSERT_TRUE(Succeeded(result));
    const auto& settings = (*result);
    // Checks lengths and shapes instead of values, so a key can be replaced without touching the
    // test, and a failure here prints a size and not the key.
    EXPECT_EQ(settings.ads.sdkKey.Reveal().size(), 86u);
    EXPECT_EQ(settings.ads.rewardedAdUnitId.size(), 16u);
    EXPECT_EQ(settings.attributionApiKey.Reveal().size(), 32u);
    EXPECT_TRUE(settings.links.pagesAddress.starts_with("https://"));
    EXPECT_NE(settings.links.contactEmail.find('@'), std::string::npos);
    EXPECT_GT(settings.ads.videoSeconds, 0);
    EXPECT_GE(settings.ads.fillRate, 0);
    EXPECT_LE(settings.ads.fillRate, 1);
}

// pointer and line are plain pointers, so what they point at has to outlive the tests: literals or
// the constants below.
struct BadField {
    const char* pointer; // JSON pointer of the field to change
    json value;          // its new value; null removes it
    const char* line;
};

class SettingsBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(SettingsBadField, stops_with_one_line_naming_file_and_field) {
    const BadField& bad = GetParam();
    json settings = Shipped();
    const json::json_pointer pointer(bad.pointer);
    // A null value stands for removal, so this table cannot test a field that is present and null.
    if (bad.value.is_null()) {
        // The parent of a top-level field such as /attribution is the empty pointer, which means
        // the whole document.
        settings[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Writing through a pointer creates a key that does not exist yet; that is how the
        // unknown-key cases add /adverts.
        settings[pointer] = bad.value;
    }
    EXPECT_EQ(ParseSettings(settings.dump(2), kShown).fault().line, bad.line);
}

// Kept as named strings because many cases share them and BadField stores just their c_str(). They
// live until the program ends, so those pointers stay valid.
const std::string kSdk = "content/settings.json: ads.sdkKey: expected 86 characters (letters, digits, '_' or '-')";
const std::string kUnit = "content/settings.json: ads.rewardedAdUnitId: expected 16 lower-case hexadecimal digits";
const std::string kApi = "content/settings.json: attribution.apiKey: expected 32 upper-case letters and digits";
const std::string kPages = "content/settings.json: links.pagesAddress: expected a secure address of a host alone, "
                           "like https://example.com";
const std::string kMail =
    "content/settings.json: links.contactEmail: expected an e-mail address, like name@example.com";
const std::string kStore =
    "content/settings.json: links.storePackageId: expected a package identifier, like com.example.game";
const std::string kFill = "content/settings.json: ads.fillRate: expected a number from 0 to 1";
const std::string kLoad = "content/settings.json: ads.loadSeconds: expected a number of seconds from 0 to 600";
const std::string kVideo = "content/settings.json: ads.videoSeconds: expected a number of seconds from 1 to 600";
const std::string kCheck = "content/settings.json: analytics.checkSeconds: expected a number of seconds from 0 to 600";
const std::string kFails = "content/settings.json: analytics.checkFails: expected true or false";

// Cases stand close to the limits. The 86-character key is tried with 85, with 87, and with 86 of
// which one is not allowed; the number 86 shows that the type is checked too. videoSeconds starts
// at 1 and so refuses 0, while loadSeconds refuses -1. Names are case-sensitive: fillrate is
// unknown although fillRate is there. Control characters in a key appear escaped, which keeps the
// message on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadField,
    ::testing::Values(
        BadField{"/ads/sdkKey", nullptr, "content/settings.json: ads.sdkKey: expected a value (missing)"},
        BadField{"/ads/sdkKey", std::string(85, 'a'), kSdk.c_str()},
        BadField{"/ads/sdkKey", std::string(87, 'a'), kSdk.c_str()},
        BadField{"/ads/sdkKey", std::string(85, 'a') + "!", kSdk.c_str()}, BadField{"/ads/sdkKey", 86, kSdk.c_str()},
        BadField{"/ads/rewardedAdUnitId", "83E9F0596A957BF1", kUnit.c_str()},
        BadField{"/ads/rewardedAdUnitId", "83e9f0596a957bf", kUnit.c_str()},
        BadField{"/ads/rewardedAdUnitId", "83e9f0596a957bfg", kUnit.c_str()},
        BadField{"/attribution/apiKey", std::string(32, 'a'), kApi.c_str()},
        BadField{"/attribution/apiKey", std::string(31, 'A'), kApi.c_str()},
        BadField{"/links/pagesAddress", "http://example.com", kPages.c_str()},
        BadField{"/links/pagesAddress", "https://example.com/", kPages.c_str()},
        BadField{"/links/pagesAddress", "https://example.com/privacy-policy/", kPages.c_str()},
        BadField{"/links/pagesAddress", "https://localhost", kPages.c_str()},
        BadField{"/links/contactEmail", "support.example.com", kMail.c_str()},
        BadField{"/links/contactEmail", "support@example", kMail.c_str()},
        BadField{"/links/contactEmail", "a?b@example.com", kMail.c_str()},
        // The address and the host go into the mail and page addresses as they are: only well-formed ones.
        BadField{"/links/pagesAddress", "https://-tumblo.example.com", kPages.c_str()},
        BadField{"/links/pagesAddress", "https://tumblo-.example.com", kPages.c_str()},
        BadField{"/links/contactEmail", ".help@example.com", kMail.c_str()},
        BadField{"/links/contactEmail", "help.@example.com", kMail.c_str()},
        BadField{"/links/contactEmail", "he..lp@example.com", kMail.c_str()},
        BadField{"/links/contactEmail", "help@example-.com", kMail.c_str()},
        BadField{"/links/contactEmail", "help@b@example.com", kMail.c_str()},
        BadField{"/links/contactEmail", "help me@example.com", kMail.c_str()},
        BadField{"/links/storePackageId", "tumblobingo", kStore.c_str()},
        BadField{"/links/storePackageId", "com.1tumblo.bingo", kStore.c_str()},
        BadField{"/links/storePackageId", "com..bingo", kStore.c_str()}, BadField{"/ads/fillRate", 1.5, kFill.c_str()},
        BadField{"/ads/fillRate", -0.1, kFill.c_str()}, BadField{"/ads/fillRate", "0.5", kFill.c_str()},
        BadField{"/ads/loadSeconds", -1, kLoad.c_str()}, BadField{"/ads/videoSeconds", 0, kVideo.c_str()},
        BadField{"/analytics/checkSeconds", nullptr,
                 "content/settings.json: analytics.checkSeconds: expected a value (missing)"},
        BadField{"/analytics/checkSeconds", "0.5", kCheck.c_str()},
        BadField{"/analytics/checkFails", "no", kFails.c_str()},
        BadField{"/socialNetwork/initFails", 0,
                 "content/settings.json: socialNetwork.initFails: expected true or false"},
        BadField{"/ads/fillrate", 0.5, "content/settings.json: ads.fillrate: unknown key"},
        BadField{"/adverts", json::object(), "content/settings.json: adverts: unknown key"},
        BadField{"/ads/fill\nRate", 0.5, "content/settings.json: ads.fill\\nRate: unknown key"},
        BadField{"/\x1b[2Jadverts", 1, "content/settings.json: \\x1b[2Jadverts: unknown key"},
        BadField{"/links", "https://example.com", "content/settings.json: links: expected an object"},
        BadField{"/attribution", nullptr, "content/settings.json: attribution: expected a value (missing)"}));

TEST(Settings, well_formed_addresses_are_taken) {
    // Covers the smallest forms and the less usual characters: one-letter names, a plus sign, an
    // underscore, hyphens inside a part, and parts that end in a digit.
    for (const char* address : {"a@b.co", "first.last+tag@mail-host.example.com", "x_y-z@a1.b2"}) {
        json settings = Shipped();
        settings["links"]["contactEmail"] = address;
        settings["links"]["pagesAddress"] = std::string("https://") + (std::strchr(address, '@') + 1);
        const auto result = ParseSettings(settings.dump(), kShown);
        ASSERT_TRUE(Succeeded(result)) << address;
        EXPECT_EQ((*result).links.contactEmail, address);
    }
}

TEST(Settings, error_line_never_shows_a_key) {
    json settings = Shipped();
    // The shipped key without its first character is 85 long, one too few, so it is refused
    // although nearly the whole key is in it. A message quoting the value would give that away.
    const std::string almostKey = settings["ads"]["sdkKey"].get<std::string>().substr(1);
    settings["ads"]["sdkKey"] = almostKey;
    const auto parsed = ParseSettings(settings.dump(), kShown);
    // Must hold first, so that the line searched below belongs to a real fault.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.fault().line.find(almostKey), std::string::npos);
}

TEST(Settings, a_file_that_is_not_one_json_object_gives_its_one_line) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"{\n  \"ads\": {\n    \"sdkKey\": ,\n", "expected a JSON object (not valid JSON at line 3, column 15)"},
        {"[1, 2]", "expected a JSON object"},
        {"", "expected a JSON object (not valid JSON at line 1, column 1)"},
        {"{\"ads\": {\"fillRate\": 1e400}}", "expected a JSON object (a number beyond range)"},
        {"{\"ads\": {\"fillRate\": -1e400}}", "expected a JSON object (a number beyond range)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettings(c.text, kShown).fault().line, std::string("content/settings.json: ") + c.line)
            << c.text;
    }
}

TEST(Settings, a_number_beyond_a_field_range_is_a_fault_of_the_field) {
    json settings = Shipped();
    // 1e300 still fits a double, so it parses and reaches the field's own check, which stops at
    // 600. That is why the message names the field, unlike for 1e400.
    settings["ads"]["loadSeconds"] = 1e300;
    EXPECT_EQ(ParseSettings(settings.dump(), kShown).fault().line, kLoad);
}

TEST(Settings, a_file_named_on_the_command_line_is_named_as_given_and_read_within_the_limit) {
    Data::Testing::TempFolder folder;
    const auto large = folder.path() / "large.json";
    std::ofstream(large) << "{}";
    // Grows the two-byte file to one byte over the limit. The size is what gets reported, so it is
    // checked before the content is parsed.
    std::filesystem::resize_file(large, kMaxFileBytes + 1);
    EXPECT_EQ(LoadSettings(large, "large.json").fault().line, "large.json: larger than 1048576 bytes");
    // A device without an end must be refused, not read until the limit or for ever.
    EXPECT_EQ(LoadSettings("/dev/zero", "/dev/zero").fault().line, "/dev/zero: cannot be read");
    // The path is relative and no such file may exist in the working directory.
    EXPECT_EQ(LoadSettings("no-such-settings.json", "no-such-settings.json").fault().line,
              "no-such-settings.json: cannot be read");
}

} // namespace
} // namespace game::content
