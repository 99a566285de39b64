/*
 * Formats numbers as text and parses them back with to_chars and from_chars, which ignore the
 * locale. Float forms start from ToDecimal, which fixes the value at seven significant digits;
 * General and Rounded then work on that digit string, so a halfway case is judged on the decimal
 * digits and not on the float's binary expansion. Integer forms go through Padded. The parsers
 * trim blanks, take off the sign and check the first character before ReadAll must consume the
 * rest.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine::NumberFormat {

namespace {

constexpr int kSignificantDigits = 7;

// A float at its own precision: digits[0].digits[1..6] x 10^exponent.
struct Decimal {
    // Also set for -0 and for values that later round to zero, so the formatters drop the sign
    // there.
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value must be finite, as the text is cut at fixed places: 52.5 is written 5.250000e+01 and
// gives digits "5250000", exponent 1.
Decimal ToDecimal(float value) {
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kSignificantDigits - 1);
    std::string_view s(text, static_cast<std::size_t>(written.ptr - text)); // [-]d.dddddde[+-]XX
    Decimal d;
    d.negative = s.front() == '-';
    if (d.negative) s.remove_prefix(1);
    d.digits = std::string(1, s[0]).append(s.substr(2, kSignificantDigits - 1));
    std::string_view exponent = s.substr(s.find('e') + 1);
    // from_chars does not accept a leading plus.
    if (exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

std::string NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Adds one to a string of decimal digits ("" counts as 0).
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when no digit is left to raise: "99" became "00" and now "100", and "" becomes "1".
    digits.insert(digits.begin(), '1');
}

// The value times 10^shift, rounded to `decimals` places with halves away from zero.
std::string Rounded(float value, int decimals, int shift = 0) {
    if (!std::isfinite(value)) return NonFinite(value);
    Decimal d = ToDecimal(value);
    d.exponent += shift;
    // How many of the significant digits lie before the rounding position.
    const int kept = d.exponent + 1 + decimals;
    // 0.285f as a percent has digits "2850000" and exponent -1 + 2 = 1, so kept is 2: "28" is
    // followed by a 5 and becomes "29". With kept 0 the first digit alone decides between 0 and 1;
    // below 0 the value is under half a unit and scaled stays empty.
    std::string scaled;
    if (kept >= kSignificantDigits) {
        scaled = d.digits + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
    } else if (kept >= 0) {
        scaled = d.digits.substr(0, static_cast<std::size_t>(kept));
        if (d.digits[static_cast<std::size_t>(kept)] >= '5') Increment(scaled);
    }
    scaled.erase(0, scaled.find_first_not_of('0'));
    const bool zero = scaled.empty();
    const auto width = static_cast<std::size_t>(decimals + 1);
    // Leaves a digit before the point: 0.05 to one decimal gives "1", then "01", then "0.1".
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
    if (decimals > 0) scaled.insert(scaled.end() - decimals, '.');
    return d.negative && !zero ? "-" + scaled : scaled;
}

std::string Padded(long long value, std::size_t width) {
    // Negated as unsigned because the lowest long long has no positive counterpart. The sign does
    // not count towards the width.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Takes an optional leading sign off the text; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

bool StartsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// Reads the whole text as a number without sign; nothing when any of it is left over.
template <typename T> std::optional<T> ReadAll(std::string_view text) {
    // from_chars would itself take a minus, "inf" or "nan", so callers must check the first
    // character beforehand.
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::string General(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    Decimal d = ToDecimal(value);
    // For zero no digit remains: find_last_not_of gives npos, and npos + 1 is 0, so the whole
    // string is erased.
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty()) return "0";
    const std::string sign = d.negative ? "-" : "";
    if (d.exponent >= 7 || d.exponent < -5) {
        const std::string mantissa =
            d.digits.size() > 1 ? d.digits.substr(0, 1) + "." + d.digits.substr(1) : d.digits;
        return sign + mantissa + (d.exponent < 0 ? "E-" : "E+") + Padded(std::abs(d.exponent), 2);
    }
    // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
    if (d.exponent < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto wholeDigits = static_cast<std::size_t>(d.exponent + 1);
    // 1200 has digits "12" and four whole digits, so two zeros are added.
    if (d.digits.size() <= wholeDigits)
        return sign + d.digits + std::string(wholeDigits - d.digits.size(), '0');
    return sign + d.digits.substr(0, wholeDigits) + "." + d.digits.substr(wholeDigits);
}

std::string Whole(float value) {
    return Rounded(value, 0);
}

std::string FiveDigits(int value) {
    return Padded(value, 5);
}

std::string WholeOrEmpty(float value) {
    std::string text = Whole(value);
    return text == "0" ? std::string() : text;
}

std::string OneDecimal(float value) {
    return Rounded(value, 1);
}

std::string TwoDigits(int value) {
    return Padded(value, 2);
}

std::string ClockText(double seconds) {
    // Hours are dropped: 3725 seconds reads "02:05".
    const MinutesAndSeconds span = SplitTimeSpan(seconds);
    return TwoDigits(span.minutes) + ":" + TwoDigits(span.seconds);
}

std::string Percent(float fraction) {
    // Shifts the decimal exponent by two instead of multiplying the float, which could round
    // before the digits are taken.
    return Rounded(fraction, 0, 2) + "%";
}

std::string MinutesSecondsText(int minutes, int seconds) {
    return Padded(minutes, 2) + "m " + Padded(seconds, 2) + "s";
}

MinutesAndSeconds SplitTimeSpan(double seconds) {
    const double milliseconds = seconds * 1000.0;
    // Written as a negation so that NaN is caught too; the bound keeps llround within long long.
    if (!(std::fabs(milliseconds) < 9e18)) return {0, 0};
    const long long total = std::llround(milliseconds);
    // 187.4 seconds is 187400 ms, which gives 3 minutes and 7 seconds.
    return {static_cast<int>(total / 60000 % 60), static_cast<int>(total / 1000 % 60)};
}

std::optional<float> ParseInvariantFloat(std::string_view text) {
    text = Trimmed(text);
    const bool negative = TakeSign(text);
    // Refuses a second sign as well as "inf" and "nan". A lone point gets past here but fails in
    // ReadAll.
    if (!StartsWithDigit(text) && !text.starts_with('.')) return std::nullopt;
    const std::optional<float> value = ReadAll<float>(text);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    const bool negative = TakeSign(text);
    if (!StartsWithDigit(text)) return std::nullopt;
    // Read wider than int so that -2147483648, whose magnitude does not fit an int, is accepted
    // while 2147483648 is refused.
    const std::optional<long long> magnitude = ReadAll<long long>(text);
    if (!magnitude) return std::nullopt;
    const long long value = negative ? -*magnitude : *magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace engine::NumberFormat
