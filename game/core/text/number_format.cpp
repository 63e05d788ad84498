/*
 * Turns numbers into display text from decimal digits it rounds itself. SignificantDigits cuts a
 * value to the precision of its type, Fixed rounds that to decimal places and lays it out, and the
 * public functions choose the limits. NaN and infinities are answered before any digits are made.
 * The last functions convert numbers without the digit form, apart from the two-digit text.
 */
#include "game/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace game::text {
namespace {

// A value as significant digits and a decimal exponent: |value| = d0.d1d2… × 10^exponent.
struct Digits {
    bool negative = false;
    std::string digits; // no trailing zeros; empty for zero
    // For example 1234.5 is \"12345\" with exponent 3, and 0.05 is \"5\" with exponent -2.
    int exponent = 0;
};

// Rounds a digit string half up at position `keep`; returns true when the carry ran off the front.
bool RoundDigitsAt(std::string& digits, size_t keep) {
    if (keep >= digits.size()) {
        return false;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) {
        return false;
    }
    // Carries through nines from the right: \"1299\" kept to 3 has a 9 to drop, so \"129\" becomes
    // \"130\".
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    // All kept digits were nines, or none were kept. The string is now one longer than `keep`,
    // \"99\" becoming \"100\", and the caller has to raise the exponent.
    digits.insert(digits.begin(), '1');
    return true;
}

void TrimZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

Digits SignificantDigits(double value, int significant) {
    Digits d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return d;
    }
    char text[40];
    // The text has a fixed shape, d.dddddddddddddddde+XX: one digit, the point, 16 digits, then
    // the letter e at index 18. The exponent with its sign therefore starts at index 19.
    std::snprintf(text, sizeof text, "%.16e", magnitude); // 17 correctly rounded digits
    d.digits.push_back(text[0]);
    d.digits.append(text + 2, 16);
    d.exponent = std::atoi(text + 19);
    if (RoundDigitsAt(d.digits, static_cast<size_t>(significant))) {
        // Drops the extra zero left by the carry: 9.99 at two digits goes from \"100\" to \"10\"
        // with exponent 1, which is 10.
        d.digits.pop_back();
        ++d.exponent;
    }
    TrimZeros(d);
    return d;
}

// Rounds to a number of decimal places; the result may be zero.
void RoundToDecimals(Digits& d, int decimals) {
    // The count of digits up to the last wanted place. For 0.6 with no decimals it is 0: the 6
    // rounds up, the carry leaves \"1\" and the exponent rises from -1 to 0. For 0.04 it is -1,
    // too small to round up, so the result is zero.
    const int keep = d.exponent + 1 + decimals;
    if (keep < 0 || d.digits.empty()) {
        d.digits.clear();
        return;
    }
    if (RoundDigitsAt(d.digits, static_cast<size_t>(keep))) {
        ++d.exponent;
    }
    TrimZeros(d);
}

std::string Group(const std::string& integer) {
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains, so \"1234567\" becomes
        // \"1,234,567\".
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(integer[i]);
    }
    return grouped;
}

// Fixed notation of rounded digits: minDecimals always shown, up to maxDecimals when not trailing zeros.
std::string Fixed(Digits d, int minDecimals, int maxDecimals, bool grouping) {
    RoundToDecimals(d, maxDecimals);
    std::string integer;
    std::string fraction;
    // Places past the stored digits are zeros, since trailing zeros were trimmed: \"12\" with
    // exponent 3 gives 1200. A negative exponent skips the loop, and the single 0 is added below.
    for (int position = d.exponent; position >= 0; --position) {
        const int index = d.exponent - position;
        integer.push_back(index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
    }
    for (int place = 1; place <= maxDecimals; ++place) {
        const int index = d.exponent + place;
        // A negative index is a zero between the point and the first digit: 0.05 has index -1 at
        // the first place and 0 at the second.
        fraction.push_back(
            index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
    }
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (integer.empty()) {
        integer.push_back('0');
    }
    // Rounding may have removed all digits, so the sign is dropped and -0.4 without decimals shows
    // as 0.
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += grouping ? Group(integer) : integer;
    if (!fraction.empty()) {
        out += "." + fraction;
    }
    return out;
}

// Cutting to these counts hides binary noise: 0.1f widened to double is 0.10000000149, and at
// seven digits it is 0.1 again.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A damaged save can hold any bit pattern in a currency; such values have no digits and get the runtime's words.
std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

std::string FixedOf(double value, int significant, int minDecimals, int maxDecimals, bool grouping) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    return Fixed(SignificantDigits(value, significant), minDecimals, maxDecimals, grouping);
}

} // namespace

std::string FormatGrouped(double value, bool isFloat) {
    return FixedOf(value, isFloat ? kFloatDigits : kDoubleDigits, 0, 0, true);
}

std::string FormatGrouped(float value) {
    return FormatGrouped(static_cast<double>(value), true);
}

// Precision is cut before the decimals are laid out, so 1234567.75 shows as 1,234,568.00, while
// 1234.5 shows as 1,234.50.
std::string FormatGroupedTwoDecimals(float value) {
    return FixedOf(static_cast<double>(value), kFloatDigits, 2, 2, true);
}

// 2.0 gives \"2\" and 2.25 gives \"2.3\".
std::string FormatOneOptionalDecimal(double value) {
    return FixedOf(value, kDoubleDigits, 0, 1, false);
}

std::string FormatGeneral(float value) {
    if (auto text = NonFiniteText(static_cast<double>(value))) {
        return *text;
    }
    const Digits d = SignificantDigits(static_cast<double>(value), kFloatDigits);
    if (d.digits.empty()) {
        return "0";
    }
    const std::string sign = d.negative ? "-" : "";
    // Very large and very small values use the exponent form: 12345678 becomes 1.234568E+07, while
    // 0.0001 still prints in full.
    if (d.exponent >= kFloatDigits || d.exponent <= -5) {
        std::string out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1) {
            out.push_back('.');
            // Appends everything from index 1 on, not one character.
            out.append(d.digits, 1);
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        return out + exponent;
    }
    // Just enough places for every stored digit, so Fixed rounds nothing away: 0.25 needs 2, while
    // 1200, stored as \"12\", would give -2 and is raised to 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent - 1);
    return Fixed(d, 0, decimals, false);
}

std::string FormatTwoDigits(int value) {
    char text[16];
    // Negating the lowest int would overflow, so the sign is removed in a wider type. -5 gives
    // \"-05\".
    const long long wide = value;
    if (wide < 0) {
        std::snprintf(text, sizeof text, "-%02lld", -wide);
    } else {
        std::snprintf(text, sizeof text, "%02lld", wide);
    }
    return text;
}

int RoundHalfToEven(double value) {
    // Out of range the conversion would be undefined; the nearest int is the honest answer (NaN has none: 0).
    if (std::isnan(value)) {
        return 0;
    }
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

double ShortestDecimal(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

} // namespace game::text
