#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text forms of numbers the game shows. Floats are taken at their own precision (7 significant
// digits) before any rounding, so 0.45f * 100 reads "45" and 0.285f as a percent reads "29%".
// No form ever reads "-0". Engine rounding (halves to even) is Mathf::RoundToInt.
namespace engine::NumberFormat {

// Default text of a float: up to 7 significant digits, trailing zeros dropped, exponent form
// (1E+07, 1.5E-06) only when the decimal exponent is >= 7 or < -5. 1/3 -> "0.3333333".
std::string General(float value);
// Format "0": a whole number, halves away from zero. 52.5 -> "53", -0.4 -> "0".
std::string Whole(float value);
// Format "00000": an integer zero-padded to at least five digits. 7 -> "00007", -7 -> "-00007".
std::string FiveDigits(int value);
// Format "###": as Whole, but 0 gives the empty text.
std::string WholeOrEmpty(float value);
// Format "{0:0.0}": one decimal, halves away from zero. 0.05 -> "0.1".
std::string OneDecimal(float value);
// Format "{0:D2}": an integer zero-padded to at least two digits. 3 -> "03".
std::string TwoDigits(int value);
// Format "0%": the fraction times 100 as Whole, then "%". 0.4 -> "40%".
std::string Percent(float fraction);
// Format "{0:00}m {1:00}s": 2, 5 -> "02m 05s"; 120, 30 -> "120m 30s".
std::string MinutesSecondsText(int minutes, int seconds);

// The minute (0-59, wrapping after an hour) and second (0-59) components of a span of seconds,
// rounded to the nearest millisecond first. Negative spans give negative components.
struct MinutesAndSeconds {
    int minutes;
    int seconds;
};
MinutesAndSeconds SplitTimeSpan(double seconds);
// "{0:D2}:{1:D2}" of the span's minutes and seconds: 187.4 -> "03:07".
std::string ClockText(double seconds);

// A float written in the invariant culture: optional sign, digits with an optional point, optional
// exponent, surrounded by blanks at most. Anything else, or a value outside the float range: nothing.
std::optional<float> ParseInvariantFloat(std::string_view text);
// A decimal integer with an optional sign, surrounded by blanks at most, within the int range.
std::optional<int> ParseInt(std::string_view text);

} // namespace engine::NumberFormat
