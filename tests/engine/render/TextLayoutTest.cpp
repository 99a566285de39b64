/*
 * Checks where text layout puts each run: word wrapping, hard breaks, colour changes inside a word
 * and alignment in a box. Each test sends marked-up text through the parser and the layout with a
 * fixed-size measuring function, so positions can be worked out by counting characters. The
 * resulting runs are reduced to text and corner and compared in order.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every character 10 pixels wide, lines 20 high.
Vector2 FakeMeasure(const std::string& text, float) {
    return {10.0f * static_cast<float>(text.size()), 20.0f};
}

TextBlock Lay(const std::string& rich, Rect box, TextStyle style) {
    return TextLayout::Lay(RichText::Parse(rich, Color::white()), box, style, FakeMeasure);
}

struct Placed {
    std::string text;
    float x, y;
};

std::vector<Placed> Positions(const TextBlock& block) {
    std::vector<Placed> out;
    for (const PlacedRun& r : block.runs)
        out.push_back({r.text, r.position.x, r.position.y});
    return out;
}

void ExpectPlaced(const TextBlock& block, const std::vector<Placed>& expected, const std::string& label) {
    std::vector<Placed> got = Positions(block);
    // Leaves only this helper when the counts differ, which keeps the loop below from indexing
    // past the shorter list.
    ASSERT_EQ(got.size(), expected.size()) << label;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << label << " run " << i;
        EXPECT_FLOAT_EQ(got[i].x, expected[i].x) << label << " run " << i;
        EXPECT_FLOAT_EQ(got[i].y, expected[i].y) << label << " run " << i;
    }
}

TEST(TextLayoutTest, WrapsAtWordsAndKeepsLongWordsWhole) {
    struct Case {
        const char* label;
        std::string text;
        float width;
        bool wrap;
        std::vector<Placed> placed;
    };
    // At width 75, "aaa bbb" takes 70 and stays, while adding " ccc" would make 110.
    // "verylongword" needs 120 in a box of 50 and still isn't cut. An empty line between two hard
    // breaks yields no run but takes its 20, so "b" lands at 40.
    const Case cases[] = {
        {"fits", "aa bb", 100, true, {{"aa bb", 0, 0}}},
        {"no wrap overflows", "aaa bbb ccc", 50, false, {{"aaa bbb ccc", 0, 0}}},
        {"wraps, blanks at the break dropped", "aaa bbb ccc", 75, true, {{"aaa bbb", 0, 0}, {"ccc", 0, 20}}},
        {"long word alone",
         "a verylongword b",
         50,
         true,
         {{"a", 0, 0}, {"verylongword", 0, 20}, {"b", 0, 40}}},
        {"hard breaks", "a\n\nb", 100, true, {{"a", 0, 0}, {"b", 0, 40}}},
        {"leading blank kept", " x", 100, true, {{" x", 0, 0}}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.wrap = c.wrap;
        ExpectPlaced(Lay(c.text, {0, 0, c.width, 200}, style), c.placed, c.label);
    }
}

TEST(TextLayoutTest, ColourChangesInsideAWordDoNotBreakIt) {
    TextStyle style;
    style.wrap = true;
    // "aaaa b" is just 60 wide and would fit, but the word runs on through the tags as "b+5%" and
    // would end at 90, so all of it moves down as three runs.
    TextBlock block = Lay("aaaa b<color=#FF0000>+5</color>%", {0, 0, 60, 100}, style);
    ExpectPlaced(block, {{"aaaa", 0, 0}, {"b", 0, 20}, {"+5", 10, 20}, {"%", 30, 20}}, "split word");
    EXPECT_EQ(block.runs[2].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(block.runs[2].width, 20.0f);
}

TEST(TextLayoutTest, AlignsEachLineInTheBox) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        std::vector<Placed> placed;
    };
    // Lines "abcd" (40 wide) and "ef" (20 wide), 40 high in all, in a 100 x 100 box at (10, 20).
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, {{"abcd", 10, 20}, {"ef", 10, 40}}},
        {TextAlign::Center, TextVerticalAlign::Middle, {{"abcd", 40, 50}, {"ef", 50, 70}}},
        {TextAlign::Right, TextVerticalAlign::Bottom, {{"abcd", 70, 80}, {"ef", 90, 100}}},
    };
    // Lines are aligned singly, the block as a whole: centred, "ef" starts at 10 + (100 - 20) / 2
    // = 50 across, and the block at 20 + (100 - 40) / 2 = 50 down.
    for (const Case& c : cases) {
        TextStyle style;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        TextBlock block = Lay("abcd\nef", {10, 20, 100, 100}, style);
        ExpectPlaced(block, c.placed, "align " + std::to_string(static_cast<int>(c.align)));
        EXPECT_EQ(block.size, Vector2(40, 40));
    }
}

} // namespace
