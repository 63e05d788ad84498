/*
 * Pins down how ContentReader reads JSON values and files, and the exact message it leaves when
 * one does not fit. A read returns a value even when it fails, and the failure is found afterwards
 * through ok() and error(). The tests therefore read first and look at the error next, with a new
 * reader for each independent case. The messages join the shown file name, the path of the field
 * and what was expected.
 */
#include "game/content/content_reader.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/game/data/temp_folder.h"

namespace game::content {
namespace {

// 1e39 is a valid double but lies above the largest float, about 3.4028235e38, so it must be
// refused before narrowing turns it into infinity.
TEST(ContentReader, numbers_beyond_a_float_fail_with_the_field) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"speed": 1e39})", "content/test.json: speed: expected a number"},
        {R"({"speed": -1e300})", "content/test.json: speed: expected a number"},
        {R"({"at": [0, 1e39]})", "content/test.json: at: expected a point [x, y]"},
        {R"({"at": [-1e39, 0]})", "content/test.json: at: expected a point [x, y]"},
    };
    for (const Case& c : cases) {
        ContentReader reader("content/test.json");
        const auto root = reader.Parse(c.json);
        if (root.contains("speed")) {
            // A refused number comes back as 0, so a caller that skips the error check goes on
            // with 0.
            EXPECT_EQ(reader.Float(root, "", "speed"), 0.0f) << c.json;
        } else {
            EXPECT_EQ(reader.Point(root, "", "at").y, 0.0f) << c.json;
        }
        EXPECT_EQ(reader.error(), c.error) << c.json;
    }
}

TEST(ContentReader, the_largest_float_is_still_read) {
    ContentReader reader("content/test.json");
    // 3.4028234e38 rounds to the largest finite float, and -2.5 has an exact binary form, so both
    // can be compared for equality.
    const auto root = reader.Parse(R"({"speed": 3.4028234e38, "at": [-2.5, 3.4028234e38]})");
    EXPECT_EQ(reader.Float(root, "", "speed"), 3.4028234e38f);
    EXPECT_EQ(reader.Point(root, "", "at").x, -2.5f);
    EXPECT_TRUE(reader.ok()) << reader.error();
}

TEST(ContentReader, a_file_is_read_up_to_the_size_limit_and_no_further) {
    Data::Testing::TempFolder folder;
    const auto largest = folder.path() / "largest.json";
    const auto larger = folder.path() / "larger.json";
    const auto pipe = folder.path() / "pipe.json";
    // Each temporary stream closes at the end of its statement, so the bytes are on file before
    // the read. Spaces will do, since ReadText does not parse.
    std::ofstream(largest) << std::string(kMaxFileBytes, ' ');
    std::ofstream(larger) << std::string(kMaxFileBytes + 1, ' ');
    // Opening a pipe for reading normally blocks until a writer comes, which would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        const char* fault;
    } cases[] = {
        {largest, ""},
        {larger, "content/test.json: larger than 1048576 bytes"},
        {folder.path(), "content/test.json: cannot be read"},
        {folder.path() / "absent.json", "content/test.json: cannot be read"},
        // Neither is waited for: a pipe without a writer, a device that never ends.
        {pipe, "content/test.json: cannot be read"},
        {"/dev/zero", "content/test.json: cannot be read"},
    };
    for (const auto& c : cases) {
        ContentReader reader("content/test.json");
        const std::string text = reader.ReadText(c.file);
        EXPECT_EQ(reader.error(), c.fault) << c.file;
        // A refused file gives an empty text, not the part below the limit.
        EXPECT_EQ(text.size(), reader.ok() ? kMaxFileBytes : 0u) << c.file;
    }
}

TEST(ContentReader, whole_numbers_are_checked_against_the_range_of_their_kind) {
    struct Case {
        const char* json;
        int64_t min;
        const char* error;
    };
    // The first two rows sit on the lower limit and one past the upper. 18446744073709551615 is
    // 2^64 - 1, which would turn into -1 if cast to a signed type before the check. 1.0 is refused
    // because it is written as a fraction. The wording follows the minimum: 0 gives ">= 0",
    // INT32_MIN gives the full range.
    const Case cases[] = {
        {R"({"n": -2147483648})", INT32_MIN, ""},
        {R"({"n": 2147483648})", INT32_MIN,
         "content/test.json: n: expected a whole number from -2147483648 to 2147483647"},
        {R"({"n": 18446744073709551615})", INT32_MIN,
         "content/test.json: n: expected a whole number from -2147483648 to 2147483647"},
        {R"({"n": 1.0})", 0, "content/test.json: n: expected a whole number >= 0"},
        {R"({"n": -1})", 0, "content/test.json: n: expected a whole number >= 0"},
    };
    for (const Case& c : cases) {
        ContentReader reader("content/test.json");
        reader.Int(reader.Parse(c.json), "", "n", static_cast<int>(c.min));
        EXPECT_EQ(reader.error(), c.error) << c.json;
    }
    ContentReader reader("content/test.json");
    // 2^63 - 1 is the largest signed 64-bit value; the next number still parses, as unsigned, and
    // has to be refused by the range check.
    const auto root = reader.Parse(R"({"at": 9223372036854775807, "past": 9223372036854775808})");
    EXPECT_EQ(reader.Int64(root, "", "at"), INT64_MAX);
    EXPECT_TRUE(reader.ok());
    reader.Int64(root, "", "past");
    EXPECT_EQ(reader.error(), "content/test.json: past: expected a whole number from -9223372036854775808 to "
                              "9223372036854775807");
}

TEST(ContentReader, a_nullable_list_is_null_or_every_entry_of_its_kind) {
    ContentReader reader("content/test.json");
    const auto root = reader.Parse(R"({"none": null, "some": [1, 2], "bad": [1, "2"]})");
    // Null is a value of its own here, distinct from an empty list, and is no error.
    EXPECT_EQ(reader.NullableList<int>(root, "", "none"), std::nullopt);
    EXPECT_EQ(reader.NullableList<int>(root, "", "some"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(reader.ok());
    reader.NullableList<int>(root, "", "bad");
    EXPECT_EQ(reader.error(), "content/test.json: bad[1]: expected a whole number from -2147483648 to 2147483647");
    // A new reader, because the first one already holds the error of "bad".
    ContentReader flat("content/test.json");
    flat.NullableList<bool>(flat.Parse(R"({"flat": 3})"), "", "flat");
    EXPECT_EQ(flat.error(), "content/test.json: flat: expected null or a list");
}

TEST(ContentReader, an_unknown_key_is_a_fault_of_its_field) {
    ContentReader reader("content/ui/hud.json");
    const auto root = reader.Parse(R"({"label": {"text": "0", "lable": 1}})");
    // The names given are those allowed, not those required: "size" is allowed below yet absent,
    // and that is no fault. An empty path puts no dot before the key.
    reader.RefuseUnknownKeys(root, "", {"label"});
    EXPECT_TRUE(reader.ok());
    reader.RefuseUnknownKeys(root["label"], "label", {"text", "size"});
    EXPECT_EQ(reader.error(), "content/ui/hud.json: label.lable: unknown key");
}

TEST(ContentReader, an_unknown_key_is_shown_escaped_and_cut_short) {
    // The key comes from the file, so a line break in it would split the one-line message and an
    // escape sequence would act on the terminal. Long keys keep their first 64 characters and
    // state the full length.
    const struct {
        std::string key;
        std::string shown;
    } cases[] = {
        {"a\nforged: line", "a\\nforged: line"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {std::string(1000, 'k'), std::string(64, 'k') + "... (1000 bytes)"},
    };
    for (const auto& c : cases) {
        ContentReader reader("content/test.json");
        // The doubled braces make an object with one key, not a list.
        reader.RefuseUnknownKeys(nlohmann::json{{c.key, 1}}, "", {"known"});
        EXPECT_EQ(reader.error(), "content/test.json: " + c.shown + ": unknown key");
    }
}

} // namespace
} // namespace game::content
