/*
 * Runs Color::FromHex over a table of texts: a # with six or eight hex digits, in either letter
 * case, gives a colour whose alpha is 1 when only six are given, and the other texts give nullopt.
 */
#include "engine/render/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::Color;

TEST(ColorTest, FromHexReadsSixOrEightDigitsAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#FF0000", Color{1, 0, 0, 1}},
        {"#52ea26", Color{0x52 / 255.0f, 0xEA / 255.0f, 0x26 / 255.0f, 1}},
        {"#00000080", Color{0, 0, 0, 0x80 / 255.0f}},
        {"FF0000", std::nullopt},
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
}
