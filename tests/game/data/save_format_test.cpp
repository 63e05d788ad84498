/*
 * Pins down the binary save format from both sides. The writer is held to fixed sizes and to bytes
 * at fixed offsets; the reader is fed the writer's own output, other arrangements of the same
 * state from NrbfLayoutStream, and cut, patched or hand-built streams. The patched cases use
 * offsets from the typical state's layout test, so a change to the writer's output or to
 * TypicalState means revisiting both tests.
 */
#include <gtest/gtest.h>

#include "engine/core/log_text.h"
#include "game/data/save_data.h"
#include "tests/game/data/nrbf_stream.h"
#include "tests/game/data/typical_state.h"

namespace Data {
namespace {

using Testing::FreshState;
using Testing::NrbfLayout;
using Testing::NrbfLayoutStream;
using Testing::TypicalState;

// Wraps SaveData::Decode so that each call also checks that a fault line is present exactly when
// decoding failed. A refusal becomes an empty optional, which compares unequal to any state, so a
// test can compare the result directly.
std::optional<PlayerDataToSave> Decode(const std::vector<uint8_t>& bytes) {
    auto snapshot = SaveData::Decode(bytes);
    EXPECT_EQ(snapshot.ok(), snapshot.fault().line.empty()) << snapshot.fault().line;
    if (!snapshot) {
        return std::nullopt;
    }
    return *std::move(snapshot);
}

// Spaces are skipped one by one and digits are taken two at a time, so "0c 02000000" gives 0c 02
// 00 00 00. Digits between spaces must come in pairs: a pair that straddled a space would be
// misread.
std::vector<uint8_t> Hex(std::string_view text) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// Writes the low byte first: 99 becomes 63 00 00 00. The shift works on the unsigned value, so -1
// gives ff four times. The caller keeps offset + 4 within the bytes.
void Patch32(std::vector<uint8_t>& bytes, std::size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

TEST(SaveFormat, typical_state_comes_back_whole) {
    const auto typical = TypicalState();
    const auto decoded = Decode(SaveData::Encode(typical));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, typical);
    EXPECT_EQ(decoded->hardCurrencyNumber, 0.12f);
    EXPECT_EQ(decoded->softCurrencyNumber, -1234.5678);
    EXPECT_FALSE(decoded->rewardTimer);
    EXPECT_EQ(decoded->rewardCollectedAt->size(), 10u);
}

// Offsets and bytes of the reference writer's stream for the same state.
TEST(SaveFormat, typical_state_has_the_reference_layout) {
    const auto bytes = SaveData::Encode(TypicalState());
    // An assertion, because the slices below take their range from the table without a check of
    // their own. The last row, 0xbe2, is byte 3042, the final one of 3043.
    ASSERT_EQ(bytes.size(), 3043u);
    const struct {
        std::size_t offset;
        const char* bytes;
    } cases[] = {
        {0x000, "00 01000000 ffffffff 01000000 00000000"},
        {0x011, "0c 02000000 42"},
        {0x059, "05 01000000 10"},
        {0x06f, "1f000000"},
        {0x210, "00 00 00 00 00 00 03 00 00 00 00 00 00 03 03 00 00 00 00 00 00 03 00 03 03 03 03 00 00 00 00"},
        {0x22f, "06 0b 08 08 08 08 7e"},
        {0x3be, "80 01"},
        {0x5c4, "7f"},
        {0x644, "08 08 08 01 02000000"},
        {0x64c, "adfa5c6d454a93c0 8fc2f53d"},
        {0x668, "09 03000000"},
        {0x686, "09 04000000 09 05000000"},
        {0x6b7, "0a"},
        {0x6c5, "04 03000000 7e"},
        {0x769, "09 0a000000 0f000000 00000000"},
        {0x776, "01 04000000 03000000 09 0b000000 4b000000 00000000"},
        {0x78c, "01 05000000 03000000 09 0c000000 19000000"},
        {0x7a2, "04 06000000 80 01"},
        {0x856, "01 07000000 06000000"},
        {0x86c, "01 08000000 06000000"},
        {0x882, "04 09000000 7e"},
        {0x92b, "0a000000"},
        {0x933, "0f 0a000000 0f000000 08"},
        {0x979, "0f 0b000000 4b000000 08"},
        {0xaaf, "0f 0c000000 19000000 08"},
        {0xb1d, "0f 0d000000 09000000 01 01 00 01 00 00 01 00 00 01"},
        {0xb30, "0f 0e000000 0a000000 01"},
        {0xb44, "0f 0f000000 0a000000 01"},
        {0xb58, "0f 10000000 10000000 09"},
        {0xbe2, "0b"},
    };
    for (const auto& c : cases) {
        // The row's own length sets how much is compared: six bytes at 0x059 cover 0x059 to 0x05e.
        const auto expected = Hex(c.bytes);
        const std::vector<uint8_t> actual(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + expected.size()));
        EXPECT_EQ(actual, expected) << "at offset 0x" << std::hex << c.offset;
    }
}

TEST(SaveFormat, never_filled_lists_of_one_type_share_one_empty_array) {
    const auto bytes = SaveData::Encode(FreshState());
    ASSERT_EQ(bytes.size(), 2707u);
    const struct {
        std::size_t offset;
        const char* bytes;
    } cases[] = {
        {0x6c9, "04 03000000"},
        {0x77a, "01 04000000 03000000 09 0b000000 00000000"}, // drawNumbers shares fruitsNumber's array
        {0x790, "01 05000000 03000000 09 0c000000 19000000"},
        {0x7a6, "04 06000000"},
        {0x85a, "01 07000000 06000000 09 0e000000"},
        {0x870, "01 08000000 06000000 09 0e000000"},
        {0x886, "04 09000000"},
        {0x937, "04 0a000000"},
        {0x9e9, "0f 0b000000 00000000 08"},
        {0x9f3, "0f 0c000000 19000000 08"},
        {0xa61, "0f 0d000000 09000000 01"},
        {0xa74, "0f 0e000000 00000000 01"},
        {0xa7e, "0f 0f000000 00000000 09"},
        {0xa88, "0f 10000000 00000000 0b"},
        {0xa92, "0b"},
    };
    for (const auto& c : cases) {
        const auto expected = Hex(c.bytes);
        const std::vector<uint8_t> actual(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + expected.size()));
        EXPECT_EQ(actual, expected) << "at offset 0x" << std::hex << c.offset;
    }
    // Sharing is a matter of the file alone: after reading, each list has its own entries again.
    EXPECT_EQ(Decode(bytes), FreshState());
}

TEST(SaveFormat, a_list_is_written_with_its_capacity_and_read_with_its_size) {
    PlayerDataToSave s;
    std::vector<int32_t> numbers;
    numbers.reserve(16);
    for (int32_t i = 1; i <= 10; ++i) {
        numbers.push_back(i);
    }
    s.drawNumbers = numbers;
    // Copying a vector need not copy its spare capacity, so the member is reserved again; without
    // this the writer could see room for just 10.
    s.drawNumbers->reserve(16);
    const auto bytes = SaveData::Encode(s);
    // The only list's record ends with `_size` and `_version`; its array of 16 entries and the end follow.
    const auto tail = Hex("0a000000 00000000 0f 04000000 10000000 08");
    // The tail is 18 bytes, followed by 16 * 4 bytes of entries and one end byte, so it starts 83
    // bytes before the end. The size check keeps that step back inside the stream.
    ASSERT_GT(bytes.size(), tail.size() + 16 * 4 + 1);
    EXPECT_TRUE(
        std::equal(tail.begin(), tail.end(), bytes.end() - 1 - 16 * 4 - static_cast<std::ptrdiff_t>(tail.size())));
    const auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->drawNumbers, numbers);
}

TEST(SaveFormat, reader_accepts_every_layout_the_format_allows) {
    const auto typical = TypicalState();
    // Each row names what departs from NrbfLayout's defaults. All of them must decode to the same
    // state, whatever order the records come in.
    const struct {
        const char* name;
        NrbfLayout layout;
    } cases[] = {
        {"arrays before the lists", {.arrays = NrbfLayout::Arrays::BeforeLists}},
        {"arrays right after the header", {.arrays = NrbfLayout::Arrays::AfterHeader}},
        {"lists inline in the root", {.listsInline = true}},
        {"lists inline, arrays first", {.arrays = NrbfLayout::Arrays::AfterHeader, .listsInline = true}},
        {"another library name", {.library = "Game"}},
        {"lists of an older library version",
         {.listLibrary = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"}},
        {"lists with a short library name", {.listLibrary = "mscorlib"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(NrbfLayoutStream(typical, c.layout)), typical) << c.name;
    }
}

TEST(SaveFormat, reader_refuses_forms_outside_the_format) {
    const auto typical = TypicalState();
    EXPECT_FALSE(Decode(NrbfLayoutStream(typical, {.rootClass = "PlayerDataToLoad"})));
    EXPECT_FALSE(Decode(NrbfLayoutStream(typical, {.arraysInline = true})));
}

TEST(SaveFormat, reader_gives_nothing_for_a_stream_cut_anywhere) {
    const auto bytes = SaveData::Encode(TypicalState());
    // Stops one short of the whole: 3043 cuts, from no bytes to all but the end byte. That last
    // one shows that a stream is refused even when every value is there.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const auto decoded = SaveData::Decode(cut);
        EXPECT_FALSE(decoded.ok()) << "cut at " << length;
        EXPECT_FALSE(decoded.fault().line.empty());
    }
}

TEST(SaveFormat, reader_gives_nothing_for_damaged_or_foreign_bytes) {
    const auto typical = SaveData::Encode(TypicalState());
    auto patched = [&](std::size_t offset, int32_t value) {
        auto bytes = typical;
        Patch32(bytes, offset, value);
        return bytes;
    };
    auto replaced = [&](std::size_t offset, uint8_t value) {
        auto bytes = typical;
        bytes[offset] = value;
        return bytes;
    };
    Testing::NrbfStream hugeArray;
    // No entries follow the claim. A reader that made room for the count before checking it would
    // ask for eight billion bytes.
    hugeArray.Header().Library(2, "Game").Byte(15).Int32(1).Int32(2'000'000'000).Byte(8).End();
    Testing::NrbfStream hugeString;
    // The length is appended by hand, seven bits a byte with the lowest group first, and comes to
    // 2,000,000,000. The string itself is left out.
    hugeString.Header().Byte(12).Int32(2).Append({0x80, 0xa8, 0xd6, 0xb9, 0x07}).End();
    Testing::NrbfStream hugeMemberCount;
    hugeMemberCount.Header().Library(2, "Game").Byte(5).Int32(1).String("PlayerDataToSave").Int32(2'000'000'000);
    // Each record's single member is the next record, so a reader that recursed once per level
    // without a bound would go 5000 calls deep. No innermost value or end is written.
    Testing::NrbfStream deepNesting;
    deepNesting.Header();
    for (int32_t i = 1; i <= 5000; ++i) {
        deepNesting.Byte(4).Int32(i).String("Nest").Int32(1).String("inner").Byte(3).String("Nest");
    }
    Testing::NrbfStream rootIsArray;
    rootIsArray.Header().Byte(15).Int32(1).Int32(0).Byte(8).End();
    // A member of this type takes no bytes, so the end follows the type at once, and the file's
    // size says nothing about how many such members it can claim.
    Testing::NrbfStream nullMembers;
    nullMembers.Header().Byte(4).Int32(1).String("Nothing").Int32(1).String("n").Byte(0).Byte(17).End();

    // Offsets point into the records of the layout test. The reference at 0x668 is a type byte,
    // then the id, hence 0x669. In the list record at 0x776 the object id starts at 0x777 and the
    // id of the class it reuses at 0x77b. The wrong element type skips a type byte, an id and a
    // name length, then 42 letters of the class name.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"JSON text", {'{', '"', 'a', '"', ':', '1', '}'}},
        {"another stream version", patched(0x09, 2)},
        {"an array of two billion entries", hugeArray.bytes},
        {"a string of two billion bytes", hugeString.bytes},
        {"two billion members", hugeMemberCount.bytes},
        {"class records nested five thousand deep", deepNesting.bytes},
        {"a root that is an array", rootIsArray.bytes},
        {"members of the Null type", nullMembers.bytes},
        {"a list that refers to the root", patched(0x669, 1)},
        {"a list whose items refer to the list itself", patched(0x76a, 3)},
        {"a reference to a missing object", patched(0x669, 99)},
        {"an object id given twice", patched(0x777, 3)},
        {"a class record reusing unknown members", patched(0x77b, 42)},
        {"a size beyond the array", patched(0x92b, 17)},
        {"a negative size", patched(0x92b, -1)},
        {"a list of the wrong element type", replaced(0x6c5 + 1 + 4 + 1 + 42, 'X')},
        {"an unknown record type", replaced(0x6c5, 0x63)},
        {"a binary array record", replaced(0x6c5, 7)},
        {"a member of the wrong primitive type", replaced(0x22f, 0x09)},
        {"no message end", std::vector<uint8_t>(typical.begin(), typical.end() - 1)},
    };
    for (const auto& c : cases) {
        const auto decoded = SaveData::Decode(c.bytes);
        EXPECT_FALSE(decoded.ok()) << c.name;
        EXPECT_FALSE(decoded.fault().line.empty()) << c.name;
    }
}

// Class names are the file's own text: a message shows them escaped and cut, so a forged name cannot add a line,
// drive the terminal or flood the log.
TEST(SaveFormat, reader_messages_show_the_file_text_escaped_and_cut) {
    const std::string forged = "Q\x1b[2J\nerror: every save lost " + std::string(1 << 20, 'x');
    NrbfLayout otherRoot;
    otherRoot.rootClass = forged;
    Testing::NrbfStream manyMembers;
    manyMembers.Header().Library(2, "Game").Byte(5).Int32(1).String(forged).Int32(300);
    Testing::NrbfStream badBinaryType;
    badBinaryType.Header().Byte(4).Int32(1).String(forged).Int32(1).String("m").Byte(99).End();
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"the root object is a ", NrbfLayoutStream(TypicalState(), otherRoot)},
        {"class ", manyMembers.bytes},
        {"in class ", badBinaryType.bytes},
    };
    for (const auto& [message, bytes] : cases) {
        const auto decoded = SaveData::Decode(bytes);
        EXPECT_FALSE(decoded.ok());
        const std::string& error = decoded.fault().line;
        // LogText sets the expected form, so the reader's messages and the log share one way of
        // escaping and cutting. The failure output is cut as well, since an uncut error would run
        // to a million letters.
        EXPECT_NE(error.find(message + engine::LogText(forged)), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 400u) << message;
        EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos) << message;
    }
}

TEST(SaveFormat, reader_keeps_its_bookkeeping_small_whatever_the_file_claims) {
    // Claims a well-formed file could make without running out of bytes: each would cost the reader many times the
    // file's size in memory.
    Testing::NrbfStream manyMembers;
    // 300 names do follow here, so the claim is not cut short at once and the refusal has to rest
    // on the count.
    manyMembers.Header().Library(2, "Game").Byte(5).Int32(1).String("PlayerDataToSave").Int32(300);
    for (int i = 0; i < 300; ++i) {
        manyMembers.String("m");
    }
    Testing::NrbfStream manyObjects;
    manyObjects.Header();
    // Each empty string costs six bytes, a type, an id and a zero length, so about 30,000 bytes
    // are enough to pass the limit of 4096 objects.
    for (int32_t id = 1; id <= 5000; ++id) {
        manyObjects.Byte(6).Int32(id).String("");
    }
    manyObjects.End();
    const std::pair<const char*, const Testing::NrbfStream*> cases[] = {{"claims 300 members", &manyMembers},
                                                                        {"more than 4096 objects", &manyObjects}};
    for (const auto& [why, stream] : cases) {
        const auto decoded = SaveData::Decode(stream->bytes);
        EXPECT_FALSE(decoded.ok());
        // Both streams lack a complete root object and would be refused anyway, so the message has
        // to show that the limit was what stopped them.
        EXPECT_NE(decoded.fault().line.find(why), std::string::npos) << decoded.fault().line;
    }
}

// Tries three values at each of 3043 positions, 9129 decodes. Damage inside a number can still
// give a valid state, so the test demands no refusal, just a return without a crash and a fault
// line that agrees with the outcome.
TEST(SaveFormat, reader_survives_every_single_byte_damage) {
    const auto typical = SaveData::Encode(TypicalState());
    for (std::size_t i = 0; i < typical.size(); ++i) {
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7f}, uint8_t{0xff}}) {
            auto bytes = typical;
            bytes[i] = value;
            const auto snapshot = SaveData::Decode(bytes);
            EXPECT_EQ(snapshot.ok(), snapshot.fault().line.empty());
        }
    }
}

} // namespace
} // namespace Data
