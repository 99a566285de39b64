/*
 * Pins the exact strings and values that the NumberFormat functions give, as tables of cases.
 * Formatting cases are built through FORMAT_CASE, which runs the call while the table is filled,
 * and one loop then compares the results. The two parsing tests compare optionals, so a refused
 * text must come back as nullopt and cannot pass as zero.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace engine::NumberFormat;

namespace {

// How the clocks show a span: "{0:D2}:{1:D2}" of its minute and second components.
std::string Clock(double seconds) {
    // Hours are dropped, not carried into the minutes: 3725.5 seconds is 1 h 2 min 5.5 s and shows
    // as 02:05. The cases also expect rounding to the millisecond first, so 59.9994 stays 00:59
    // while 59.9996 becomes 01:00, and a negative span puts the sign on both parts.
    const MinutesAndSeconds parts = SplitTimeSpan(seconds);
    return TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds);
}

// Holds one finished call. The result is a std::string, so comparing it with the expected literal
// compares characters and not pointers.
struct FormatCase {
    const char* call;
    std::string actual;
    const char* expected;
};
// Stringizing the call lets a failure name the expression that produced it. Commas inside the
// call's own parentheses do not split the macro argument, so MinutesSecondsText(2, 5) needs no
// extra brackets.
#define FORMAT_CASE(call, expected)                                                                          \
    FormatCase {                                                                                             \
#call, call, expected                                                                                \
    }

} // namespace

// General keeps at most seven significant digits and drops trailing zeros. It turns to exponent
// form from 1E+07 upwards, and at 1E-06 while 0.00001 is still written out. 12345678 therefore
// reads 1.234568E+07. The literal 9999999.5f is already 1e7 before any formatting, because floats
// of that size are whole numbers and the tie goes to the even one. Negative zero loses its sign.
TEST(NumberFormat, TextForms) {
    const float inf = std::numeric_limits<float>::infinity();
    // Halves round away from zero, so Whole gives 3 for 2.5 and -1 for -0.5. Rounding works on the
    // seven-digit decimal reading, not the exact binary value: 28.499998 reads 28.50000 and
    // becomes 29, and 2147483648 becomes 2147484000. WholeOrEmpty goes blank when the rounded
    // result is zero, not just for zero itself. Padding counts digits without the sign, so -7 in
    // five digits is -00007, and longer numbers are never cut.
    const FormatCase cases[] = {
        FORMAT_CASE(General(12.5f), "12.5"),
        FORMAT_CASE(General(100.0f), "100"),
        FORMAT_CASE(General(1.0f / 3.0f), "0.3333333"),
        FORMAT_CASE(General(2.0f / 3.0f), "0.6666667"),
        FORMAT_CASE(General(0.1f), "0.1"),
        FORMAT_CASE(General(1.1f + 2.2f), "3.3"),
        FORMAT_CASE(General(123.456f), "123.456"),
        FORMAT_CASE(General(-2.5f), "-2.5"),
        FORMAT_CASE(General(0.0f), "0"),
        FORMAT_CASE(General(-0.0f), "0"),
        FORMAT_CASE(General(9999999.0f), "9999999"),
        FORMAT_CASE(General(1e7f), "1E+07"),
        FORMAT_CASE(General(1.5e7f), "1.5E+07"),
        FORMAT_CASE(General(12345678.0f), "1.234568E+07"),
        FORMAT_CASE(General(9999999.5f), "1E+07"),
        FORMAT_CASE(General(0.00001f), "0.00001"),
        FORMAT_CASE(General(0.0001234f), "0.0001234"),
        FORMAT_CASE(General(1e-6f), "1E-06"),
        FORMAT_CASE(General(-2.5e-7f), "-2.5E-07"),
        FORMAT_CASE(General(3.4028235e38f), "3.402823E+38"),
        FORMAT_CASE(General(1e-45f), "1.401298E-45"),
        FORMAT_CASE(General(inf), "Infinity"),
        FORMAT_CASE(General(-inf), "-Infinity"),
        FORMAT_CASE(General(std::nanf("")), "NaN"),

        FORMAT_CASE(Whole(52.5f), "53"),
        FORMAT_CASE(Whole(0.4f), "0"),
        FORMAT_CASE(Whole(-0.4f), "0"),
        FORMAT_CASE(Whole(0.5f), "1"),
        FORMAT_CASE(Whole(-0.5f), "-1"),
        FORMAT_CASE(Whole(1.5f), "2"),
        FORMAT_CASE(Whole(2.5f), "3"),
        FORMAT_CASE(Whole(-3.7f), "-4"),
        FORMAT_CASE(Whole(999.5f), "1000"),
        FORMAT_CASE(Whole(28.499998f), "29"), // reads 28.5 at float precision
        FORMAT_CASE(Whole(1e10f), "10000000000"),
        FORMAT_CASE(Whole(2147483648.0f), "2147484000"),
        FORMAT_CASE(Whole(inf), "Infinity"),

        FORMAT_CASE(FiveDigits(7), "00007"),
        FORMAT_CASE(FiveDigits(0), "00000"),
        FORMAT_CASE(FiveDigits(42), "00042"),
        FORMAT_CASE(FiveDigits(123456), "123456"),
        FORMAT_CASE(FiveDigits(-7), "-00007"),
        FORMAT_CASE(FiveDigits(std::numeric_limits<int>::min()), "-2147483648"),

        FORMAT_CASE(WholeOrEmpty(0.45f * 100.0f), "45"),
        FORMAT_CASE(WholeOrEmpty(0.0f), ""),
        FORMAT_CASE(WholeOrEmpty(0.4f), ""),
        FORMAT_CASE(WholeOrEmpty(-0.3f), ""),
        FORMAT_CASE(WholeOrEmpty(99.5f), "100"),

        FORMAT_CASE(OneDecimal(0.05f), "0.1"),
        FORMAT_CASE(OneDecimal(0.04f), "0.0"),
        FORMAT_CASE(OneDecimal(-0.04f), "0.0"),
        FORMAT_CASE(OneDecimal(12.25f), "12.3"),
        FORMAT_CASE(OneDecimal(-1.25f), "-1.3"),
        FORMAT_CASE(OneDecimal(59.95f), "60.0"),
        FORMAT_CASE(OneDecimal(1.0f / 0.016f), "62.5"),
        FORMAT_CASE(OneDecimal(7.0f), "7.0"),

        FORMAT_CASE(TwoDigits(3), "03"),
        FORMAT_CASE(TwoDigits(0), "00"),
        FORMAT_CASE(TwoDigits(123), "123"),
        FORMAT_CASE(TwoDigits(-5), "-05"),

        FORMAT_CASE(Percent(0.4f), "40%"),
        FORMAT_CASE(Percent(0.0f), "0%"),
        FORMAT_CASE(Percent(1.0f), "100%"),
        FORMAT_CASE(Percent(0.125f), "13%"),
        FORMAT_CASE(Percent(0.285f), "29%"),
        FORMAT_CASE(Percent(-0.004f), "0%"),

        FORMAT_CASE(MinutesSecondsText(2, 5), "02m 05s"),
        FORMAT_CASE(MinutesSecondsText(120, 30), "120m 30s"),
        FORMAT_CASE(MinutesSecondsText(0, 0), "00m 00s"),

        FORMAT_CASE(Clock(187.0), "03:07"),
        FORMAT_CASE(Clock(59.9994), "00:59"),
        FORMAT_CASE(Clock(59.9996), "01:00"),
        FORMAT_CASE(Clock(3600.0), "00:00"),
        FORMAT_CASE(Clock(3725.5), "02:05"),
        FORMAT_CASE(Clock(-61.0), "-01:-01"),
        FORMAT_CASE(Clock(1e300), "00:00"),
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.call;
}

// Blanks around the number are accepted, but not between sign and digits. The decimal mark is a
// point, and names such as NaN or inf are refused. So are values outside the float range: 1e39 is
// too large, and 1e-50 is refused instead of turning into zero.
TEST(NumberFormat, ParseInvariantFloat) {
    const struct {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"1", 1.0f},
        {"  -2.5e3 ", -2500.0f},
        {"\t3.25\n", 3.25f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {"1E5", 1e5f},
        {"1e-3", 0.001f},
        {"0.1", 0.1f},
        {"3.4028235e38", 3.4028235e38f},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"1f", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"1e39", std::nullopt},
        {"1e-50", std::nullopt},
    };
    // The comparison is exact, without tolerance, so 0.1 must parse to the very float that the
    // compiler picks for 0.1f.
    for (const auto& c : cases)
        EXPECT_EQ(ParseInvariantFloat(c.text), c.expected) << '"' << c.text << '"';
}

// Both ends of the int range parse and the next value beyond either end is refused, not wrapped or
// clamped. Leading zeros do not mean octal, and 1.0 or 1e3 is refused although its value is whole.
TEST(NumberFormat, ParseInt) {
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"0x1", std::nullopt},
        {"12a", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}
