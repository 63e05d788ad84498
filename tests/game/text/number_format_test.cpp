/*
 * Pins down how the game writes numbers as text, with tables of values and the exact text expected
 * for them. The formats first round a value to the digits its type can hold, seven for a float and
 * fifteen for a double, and then to the decimals wanted, with halves going away from zero. This
 * double rounding explains the results that look wrong at first sight. RoundHalfToEven follows the
 * other rule for halves and returns an int.
 */
#include "game/text/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::text {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(NumberFormat, general_format_of_a_float) {
    // Seven digits are kept, and the exponent form starts at 1E+07 and below 0.0001. 1234566.5 is
    // a true half and goes up to 1234567. 99999995 is stored as 99999992, the nearest float, so
    // its first seven digits are 9.999999. Negative zero loses its sign.
    const FloatCase cases[] = {
        {50, "50"},
        {2.5f, "2.5"},
        {0.25f, "0.25"},
        {1500, "1500"},
        {1.0f / 3.0f, "0.3333333"},
        {0.1f + 0.2f, "0.3"},
        {123.456789f, "123.4568"},
        {1234567, "1234567"},
        {1234566.5f, "1234567"},
        {9999999, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {10000000, "1E+07"},
        {16777215.0f, "1.677722E+07"},
        {99999995.0f, "9.999999E+07"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.000099999f, "9.9999E-05"},
        {0.00001f, "1E-05"},
        {-1.5f, "-1.5"},
        {-0.0f, "0"},
        {3.4028235E+38f, "3.402823E+38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, grouped_without_decimals_rounds_half_away_from_zero) {
    // 12345678 is cut to seven digits before grouping, which gives 12,345,680. A value that rounds
    // to zero, like -0.4, has no minus sign.
    const FloatCase floats[] = {{2.5f, "3"},         {0.5f, "1"},        {-2.5f, "-3"},
                                {-0.4f, "0"},        {1234.5f, "1,235"}, {12345678.0f, "12,345,680"},
                                {999.999f, "1,000"}, {0, "0"},           {950, "950"}};
    for (const auto& c : floats) {
        EXPECT_EQ(FormatGrouped(c.value), c.text) << c.value;
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // Fifteen digits are kept here. 0.49999999999999994 first becomes 0.500000000000000 and then
    // goes up to 1; rounding it directly would give 0.
    const DoubleCase doubles[] = {{2.5, "3"},
                                  {3.5, "4"},
                                  {999.5, "1,000"},
                                  {1234567.5, "1,234,568"},
                                  {9999999.5, "10,000,000"},
                                  {12345678901234567.0, "12,345,678,901,234,600"},
                                  {0.49999999999999994, "1"},
                                  {-1234567, "-1,234,567"}};
    for (const auto& c : doubles) {
        EXPECT_EQ(FormatGrouped(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, grouped_with_two_decimals) {
    // 1.005f is stored slightly below 1.005, but seven digits make it 1.005000 again and the half
    // goes up to 1.01. With six digits before the point one decimal is left, so 123456.78 becomes
    // 123,456.80.
    const FloatCase cases[] = {{0, "0.00"},
                               {0.125f, "0.13"},
                               {0.375f, "0.38"},
                               {0.005f, "0.01"},
                               {0.015f, "0.02"},
                               {0.025f, "0.03"},
                               {1.005f, "1.01"},
                               {2.675f, "2.68"},
                               {10.5f, "10.50"},
                               {1234.56f, "1,234.56"},
                               {12345.675f, "12,345.67"},
                               {99999.99f, "99,999.99"},
                               {123456.78f, "123,456.80"},
                               {1234567.89f, "1,234,568.00"},
                               {-0.004f, "0.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGroupedTwoDecimals(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, one_optional_decimal) {
    struct Case {
        double value;
        const char* text;
    };
    // 12.35 is stored just below its half and still gives 12.4, because it is first rounded to
    // fifteen digits. A decimal of zero is left out, so 99.999 becomes 100.
    const Case cases[] = {{12.345, "12.3"}, {12.35, "12.4"}, {12.25, "12.3"}, {10.05, "10.1"},
                          {10.15, "10.2"},  {99.999, "100"}, {10.0, "10"},    {0.04, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOneOptionalDecimal(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, two_digits_and_halves_to_even) {
    // The width of two counts digits without the sign, so -5 becomes -05, and longer numbers are
    // not cut.
    const std::pair<int, const char*> padded[] = {{0, "00"},    {5, "05"},    {59, "59"}, {60, "60"},
                                                  {100, "100"}, {123, "123"}, {-5, "-05"}};
    for (const auto& [value, text] : padded) {
        EXPECT_EQ(FormatTwoDigits(value), text);
    }
    // Exact halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4. The sign makes no
    // difference.
    const std::pair<double, int> rounded[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},    {-2.5, -2},
                                              {10.5, 10}, {11.5, 12}, {-10.5, -10}, {-11.5, -12}};
    for (const auto& [value, expected] : rounded) {
        EXPECT_EQ(RoundHalfToEven(value), expected) << value;
    }
}

TEST(NumberFormat, values_without_digits_and_beyond_the_int_range) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* text;
    };
    // The conversion to float keeps infinity and NaN, so one table serves both types.
    for (const Case& c : {Case{nan, "NaN"}, Case{inf, "Infinity"}, Case{-inf, "-Infinity"}}) {
        EXPECT_EQ(FormatGrouped(c.value), c.text);
        EXPECT_EQ(FormatGrouped(static_cast<float>(c.value)), c.text);
        EXPECT_EQ(FormatGroupedTwoDecimals(static_cast<float>(c.value)), c.text);
        EXPECT_EQ(FormatOneOptionalDecimal(c.value), c.text);
        EXPECT_EQ(FormatGeneral(static_cast<float>(c.value)), c.text);
    }
    // In C++ converting a double outside the int range is undefined, so the function has to catch
    // these before it converts: too large or too small stops at the limit, and NaN gives 0.
    const std::pair<double, int> saturated[] = {{1e12, std::numeric_limits<int>::max()},
                                                {-1e12, std::numeric_limits<int>::min()},
                                                {inf, std::numeric_limits<int>::max()},
                                                {nan, 0}};
    for (const auto& [value, expected] : saturated) {
        EXPECT_EQ(RoundHalfToEven(value), expected) << value;
    }
}

} // namespace
} // namespace game::text
