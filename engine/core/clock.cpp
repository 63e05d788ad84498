/*
 * Converts between civil dates and 100 ns ticks, reads and writes them as text, and supplies the
 * device's local time. Dates pass through a day count from year 1, in which `DaysFromCivil` and
 * `CivilFromDays` undo each other.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 to the given date (Howard Hinnant's days_from_civil, shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last and keeps month lengths regular.
    // 1970-01-01 becomes year 1969, day 306, in era 4, and yields 719162.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t daysFrom1, int& year, int& month, int& day) {
    const int64_t z = daysFrom1 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

Ticks TicksFromCivil(int year, int month, int day, int hour, int minute, double second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t wholeSeconds = days * 86400 + hour * 3600 + minute * 60;
    // Only the seconds carry a fraction, rounded to the nearest tick.
    return wholeSeconds * kTicksPerSecond + static_cast<Ticks>(std::llround(second * kTicksPerSecond));
}

std::optional<Ticks> ParseTicks(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    // `sscanf` needs a terminated string, which a view need not be.
    const std::string copy(text);
    int consumed = 0;
    // `%n` does not count towards the 7 fields. Comparing it with the length refuses trailing
    // text, such as a zone or fractions of a second.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed) != 7 ||
        consumed != static_cast<int>(copy.size()) || (sep != 'T' && sep != ' ')) {
        return std::nullopt;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
        return std::nullopt;
    }
    return TicksFromCivil(y, mo, d, h, mi, s);
}

std::string FormatTicks(Ticks ticks) {
    // Fractions of a second are dropped, so parsing the text again gives the whole second.
    const int64_t seconds = ticks / kTicksPerSecond;
    int year = 0, month = 0, day = 0;
    CivilFromDays(seconds / 86400, year, month, day);
    const int64_t inDay = seconds % 86400;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

Ticks SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The calendar fields hold whole seconds only, so the rest of the second is added apart, at
    // 100 ns a tick.
    const auto sub =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - std::chrono::system_clock::from_time_t(seconds));
    return TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec) +
           sub.count() / 100;
}

double SecondsBetween(Ticks from, Ticks to) {
    Ticks ticks = 0;
    // Subtracting as integers keeps the difference exact: present-day tick counts are near 6e17,
    // beyond what a double holds to the last tick.
    const double difference = __builtin_sub_overflow(to, from, &ticks)
                                  ? static_cast<double>(to) - static_cast<double>(from)
                                  : static_cast<double>(ticks);
    return difference / static_cast<double>(kTicksPerSecond);
}

} // namespace engine
