#pragma once

#include <string>

namespace game::text {

// The number formats the game's texts use, with the runtime rules the designers tuned against: a float keeps 7
// significant digits and a double 15, and every rounding goes half away from zero on that digit string.

/// "#,##0": grouped by threes with ",", no decimals.
std::string FormatGrouped(double value, bool isFloat = false);
std::string FormatGrouped(float value);
/// "#,##0.00": grouped, exactly two decimals.
std::string FormatGroupedTwoDecimals(float value);
/// "0.#": at most one decimal, no grouping.
std::string FormatOneOptionalDecimal(double value);
/// The plain (general) conversion of a 32-bit float: "2.5", "0.3333333", "1.234568E+07".
std::string FormatGeneral(float value);
/// "D2": at least two digits, zero-padded.
std::string FormatTwoDigits(int value);
/// A 32-bit float as the JSON number with its shortest decimal text (0.12, not 0.11999999731779099).
double ShortestDecimal(float value);
/// Halves to the even neighbour, like the runtime's round function; beyond the int range the nearest int, NaN 0.
int RoundHalfToEven(double value);

} // namespace game::text
