#pragma once

// What the web toolchain's C++ library (libc++ 13) lacks of the standard library the game is written against:
// `std::bit_cast`, and `std::to_chars` / `std::from_chars` of floating-point numbers. The forms here give the same
// text as the desktop's library: the shortest digits that read back to the same number, in fixed or scientific
// notation, whichever is shorter (fixed on a tie), so that the save, the replay files and the number texts match
// byte for byte. The web build includes this header before every source (cmake/web.cmake); the desktop tests
// compare it with the desktop's own library.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace std_compat {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace detail {

/// A number as decimal digits (no leading zero) times ten to the power of `exponent` counted from the first digit:
/// digits "15", exponent -7 is 1.5e-07.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <typename F> F Parse(const char* text) {
    if constexpr (std::is_same_v<F, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <typename F> bool ReadsBackAs(const Decimal& decimal, F value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s.%se%d", decimal.digits.substr(0, 1).c_str(), decimal.digits.c_str() + 1,
                  decimal.exponent);
    return Parse<F>(text) == value;
}

/// Adds `step` (1 or -1) to the last digit, carrying; a carry past the first digit or a borrow from it moves the
/// exponent, so the count of digits stays the same.
inline Decimal Neighbour(Decimal decimal, int step) {
    std::string& digits = decimal.digits;
    int i = static_cast<int>(digits.size()) - 1;
    if (step > 0) {
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i--)] = '0';
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimal.exponent;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
        return decimal;
    }
    while (i >= 0 && digits[static_cast<size_t>(i)] == '0') {
        digits[static_cast<size_t>(i--)] = '9';
    }
    --digits[static_cast<size_t>(i)];
    if (digits[0] == '0') { // 1000 - 1 = 0999: one digit more at the end, one less power
        digits.erase(digits.begin());
        digits.push_back('9');
        --decimal.exponent;
    }
    return decimal;
}

/// The fewest digits that read back as `value` (positive and finite); among those, the nearest to it.
template <typename F> Decimal Shortest(F value) {
    for (int count = 1;; ++count) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        Decimal nearest;
        const char* c = text;
        for (; *c != 'e'; ++c) {
            if (*c != '.') {
                nearest.digits.push_back(*c);
            }
        }
        nearest.exponent = std::atoi(c + 1);
        if (ReadsBackAs(nearest, value)) {
            return nearest;
        }
        // Next to a power of two the numbers that read back reach further on one side than on the other: the
        // nearest of these digits can miss while its neighbour on the far side reads back.
        if (count > 1) {
            for (const int step : {1, -1}) {
                if (Decimal other = Neighbour(nearest, step); ReadsBackAs(other, value)) {
                    return other;
                }
            }
        }
    }
}

inline std::string Fixed(const Decimal& decimal) {
    const int length = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    }
    if (decimal.exponent + 1 >= length) {
        return decimal.digits + std::string(static_cast<size_t>(decimal.exponent + 1 - length), '0');
    }
    return decimal.digits.substr(0, static_cast<size_t>(decimal.exponent + 1)) + "." +
           decimal.digits.substr(static_cast<size_t>(decimal.exponent + 1));
}

inline std::string Scientific(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) {
        text += "." + decimal.digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", decimal.exponent < 0 ? '-' : '+', std::abs(decimal.exponent));
    return text + exponent;
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <typename F> std::to_chars_result ToChars(char* first, char* last, F value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return Put(first, last, sign + "nan");
    }
    if (std::isinf(value)) {
        return Put(first, last, sign + "inf");
    }
    if (value == 0) {
        return Put(first, last, sign + "0");
    }
    const Decimal decimal = Shortest(std::fabs(value));
    std::string fixed = Fixed(decimal);
    const std::string scientific = Scientific(decimal);
    if (fixed.size() > scientific.size()) {
        return Put(first, last, sign + scientific);
    }
    // A whole number past its shortest digits shows its exact digits, not zeros: it has as many either way.
    if (decimal.exponent + 1 > static_cast<int>(decimal.digits.size())) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = exact;
    }
    return Put(first, last, sign + fixed);
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* at, const char* last, const char* word) {
    for (; *word != '\0'; ++at, ++word) {
        if (at == last || (*at | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

/// The end of the longest number of the general format at `at` (an optional minus, digits with an optional point,
/// an optional exponent; or inf, infinity, nan, nan(...)), or `at` itself when none starts there.
inline const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    for (const char* word : {"infinity", "inf"}) {
        if (StartsWithNoCase(at, last, word)) {
            return at + std::strlen(word);
        }
    }
    if (StartsWithNoCase(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last &&
                   (IsDigit(*close) || std::isalpha(static_cast<unsigned char>(*close)) || *close == '_')) {
                ++close;
            }
            if (close != last && *close == ')') {
                at = close + 1;
            }
        }
        return at;
    }
    int digits = 0;
    for (; at != last && IsDigit(*at); ++at) {
        ++digits;
    }
    if (at != last && *at == '.') {
        ++at;
        for (; at != last && IsDigit(*at); ++at) {
            ++digits;
        }
    }
    if (digits == 0) {
        return first;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && IsDigit(*exponent)) {
            at = exponent;
            while (at != last && IsDigit(*at)) {
                ++at;
            }
        }
    }
    return at;
}

template <typename F> std::from_chars_result FromChars(const char* first, const char* last, F& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    const F parsed = Parse<F>(text.c_str());
    // Out of range: beyond the largest number, or a number not zero that reads as zero. The value is left as it was.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

} // namespace detail

inline std::to_chars_result to_chars(char* first, char* last, float value) {
    return detail::ToChars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, double value) {
    return detail::ToChars(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return detail::FromChars(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return detail::FromChars(first, last, value);
}

} // namespace std_compat

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
using std_compat::bit_cast;
using std_compat::from_chars;
using std_compat::to_chars;
} // namespace std
#endif
