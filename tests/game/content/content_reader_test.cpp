#include "game/content/content_reader.h"

#include <gtest/gtest.h>

namespace game::content {
namespace {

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
            EXPECT_EQ(reader.Float(root, "", "speed"), 0.0f) << c.json;
        } else {
            EXPECT_EQ(reader.Point(root, "", "at").y, 0.0f) << c.json;
        }
        EXPECT_EQ(reader.error(), c.error) << c.json;
    }
}

TEST(ContentReader, the_largest_float_is_still_read) {
    ContentReader reader("content/test.json");
    const auto root = reader.Parse(R"({"speed": 3.4028234e38, "at": [-2.5, 3.4028234e38]})");
    EXPECT_EQ(reader.Float(root, "", "speed"), 3.4028234e38f);
    EXPECT_EQ(reader.Point(root, "", "at").x, -2.5f);
    EXPECT_TRUE(reader.ok()) << reader.error();
}

TEST(ContentReader, read_text_gives_the_whole_file_or_nothing) {
    EXPECT_EQ(ReadText("/nonexistent/board.json"), std::nullopt);
    const auto text = ReadText(std::filesystem::path(TUMBLO_CONTENT_DIR) / "settings.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->starts_with("{")) << *text;
}

TEST(ContentReader, an_unknown_key_is_a_fault_of_its_field) {
    ContentReader reader("content/ui/hud.json");
    const auto root = reader.Parse(R"({"label": {"text": "0", "lable": 1}})");
    reader.RefuseUnknownKeys(root, "", {"label"});
    EXPECT_TRUE(reader.ok());
    reader.RefuseUnknownKeys(root["label"], "label", {"text", "size"});
    EXPECT_EQ(reader.error(), "content/ui/hud.json: label.lable: unknown key");
}

} // namespace
} // namespace game::content
