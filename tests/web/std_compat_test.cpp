// The web build's forms of bit_cast, to_chars and from_chars: the same texts and numbers as the desktop's library.
// On the desktop they are compared with that library over many numbers; in the web build (under node) the table of
// known texts checks what the std:: names then are.

#include "cmake/web/std_compat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

// to_chars writes no closing zero, so the returned pointer marks the end of the string. The 64
// characters are ample: the shortest form of a double takes at most 24.
template <typename F> std::string StdText(F value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// Differs from the form above in the namespace alone, so any difference in text comes from the
// conversion.
template <typename F> std::string CompatText(F value) {
    char text[64];
    return {text, std_compat::to_chars(text, text + sizeof text, value).ptr};
}

struct KnownText {
    double value;
    const char* text;
};

// The notation with fewer characters wins, and a tie goes to the plain one: 1e5 prints as "1e+05"
// (5 characters against 6 for "100000"), while 0.001 stays "0.001" because "1e-03" is just as
// long.
TEST(StdCompat, shortest_texts_in_the_shorter_notation) {
    const KnownText cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {123456.0, "123456"},
        {1e5, "1e+05"},
        {1e22, "1e+22"},
        {0.001, "0.001"},
        {1.5e-7, "1.5e-07"},
        {1e-300, "1e-300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.30000000000000004, "0.30000000000000004"},
        {1234567.875, "1234567.875"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const KnownText& c : cases) {
        EXPECT_EQ(StdText(c.value), c.text);
        EXPECT_EQ(CompatText(c.value), c.text);
    }
    // Must go in as a float: widened to a double first, it would print as 0.10000000149011612.
    EXPECT_EQ(StdText(0.1f), "0.1");
    EXPECT_EQ(StdText(16777216.0f), "16777216");
    EXPECT_EQ(StdText(3.4028235e38f), "3.4028235e+38");
    // The smallest float is about 1.4e-45, yet one digit is enough to read back as it.
    EXPECT_EQ(StdText(1e-45f), "1e-45");
    EXPECT_EQ(StdText(std::nanf("")), "nan");
}

TEST(StdCompat, a_buffer_too_small_is_refused) {
    char text[4];
    // "0.125" needs five characters and the buffer has four. On this failure the pointer is the
    // buffer's end, not the end of a text.
    const auto result = std::to_chars(text, text + sizeof text, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

// Every power of two, where the numbers that read back reach further above than below; and random bit patterns,
// round numbers and cents, the game's amounts.
template <typename F, typename Bits> void ExpectSameTextsAsTheLibrary() {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in the web build the library's forms are these forms";
#endif
    // A fixed seed makes a failing number come up again on the next run.
    std::mt19937_64 random(7);
    // ASSERT leaves just the lambda, so the loops go on after a mismatch. The hexfloat output
    // shows the exact value.
    auto expectSame = [](F value) { ASSERT_EQ(CompatText(value), StdText(value)) << std::hexfloat << value; };
    // Starts at the smallest subnormal: for double −1021 − 53 = −1074, for float −125 − 24 = −149.
    // The last exponents are 1023 and 127.
    for (int exponent = std::numeric_limits<F>::min_exponent - std::numeric_limits<F>::digits;
         exponent <= std::numeric_limits<F>::max_exponent - 1; ++exponent) {
        expectSame(std::ldexp(F{1}, exponent));
        // The neighbour towards zero; for the smallest subnormal that is 0.
        expectSame(std::nextafter(std::ldexp(F{1}, exponent), F{0}));
    }
    for (int i = 0; i < 200000; ++i) {
        // Bits must be as wide as F for bit_cast; for float the cast keeps the low 32 bits of the
        // random number.
        const F value = std::bit_cast<F>(static_cast<Bits>(random()));
        if (std::isfinite(value)) {
            expectSame(value);
        }
        expectSame(static_cast<F>(random() % 100000000));
        // Cents up to 99999.99: 1234567 becomes 12345.67, divided as a double and then rounded to
        // F.
        expectSame(static_cast<F>(static_cast<double>(random() % 10000000) / 100.0));
    }
}

TEST(StdCompat, doubles_print_as_the_library_prints_them) {
    ExpectSameTextsAsTheLibrary<double, uint64_t>();
}

TEST(StdCompat, floats_print_as_the_library_prints_them) {
    ExpectSameTextsAsTheLibrary<float, uint32_t>();
}

// Where each reading stops, what it says and what it reads, as the library does.
TEST(StdCompat, reading_stops_and_fails_as_the_library_does) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in the web build the library's forms are these forms";
#endif
    const char* inputs[] = {"1",        "-2.5",
                            ".5",       "5.",
                            "-.5e1",    "1e",
                            "1e+",      "1e-3x",
                            "+1",       " 1",
                            "-",        ".",
                            "e5",       "0x10",
                            "inf",      "-Infinity",
                            "infx",     "nan",
                            "nan(123)", "nan(",
                            "1e400",    "-1e400",
                            "1e-400",   "4e-320",
                            "0.1e-10",  "123456789012345678901234567890",
                            "1.5E+3",   ""};
    // The copy owns the characters that `first` and `last` point into. For the empty text the two
    // are equal.
    for (const std::string input : inputs) {
        const char* first = input.data();
        const char* last = first + input.size();
        // A failed reading must leave its number untouched. No input reads as 42, so a stray write
        // shows up.
        double expected = 42;
        double actual = 42;
        const auto want = std::from_chars(first, last, expected);
        const auto got = std_compat::from_chars(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << input;
        EXPECT_EQ(got.ptr - first, want.ptr - first) << input;
        // Comparing bits tells −0 from 0, which == does not. A NaN is replaced by 0 first, as its
        // bits are not compared.
        EXPECT_EQ(std::bit_cast<uint64_t>(std::isnan(actual) ? 0.0 : actual),
                  std::bit_cast<uint64_t>(std::isnan(expected) ? 0.0 : expected))
            << input;
        // Float has a narrower range, so the same text can end differently: 4e-320 is a subnormal
        // double but lies below the smallest float.
        float expectedFloat = 42;
        float actualFloat = 42;
        const auto wantFloat = std::from_chars(first, last, expectedFloat);
        const auto gotFloat = std_compat::from_chars(first, last, actualFloat);
        EXPECT_EQ(gotFloat.ec, wantFloat.ec) << input;
        EXPECT_EQ(std::isnan(actualFloat) ? 0.0f : actualFloat, std::isnan(expectedFloat) ? 0.0f : expectedFloat)
            << input;
    }
}

TEST(StdCompat, every_text_reads_back_as_its_number) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::bit_cast<double>(random());
        // Random bits with the exponent field all ones are infinities or NaNs, about one in 2048;
        // a NaN never equals itself, so it would fail the comparison below.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = CompatText(value);
        double back = 0;
        const auto result = std_compat::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        ASSERT_EQ(back, value) << text;
    }
}

TEST(StdCompat, bit_cast_keeps_the_bits) {
    // 1.0f has a biased exponent of 127 and an empty fraction: 127 shifted left by 23 is
    // 0x3f800000.
    EXPECT_EQ(std_compat::bit_cast<uint32_t>(1.0f), 0x3f800000u);
    // The exponent field is 0x400, or 1024; less the bias of 1023 it gives 2 to the power 1.
    EXPECT_EQ(std_compat::bit_cast<double>(uint64_t{0x4000000000000000}), 2.0);
    // Negative zero differs from zero in the sign bit alone, which == on the numbers would not
    // show.
    EXPECT_EQ(std::bit_cast<uint64_t>(-0.0), uint64_t{1} << 63);
}

} // namespace
