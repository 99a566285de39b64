/*
 * Checks how colour tags in a text become runs of one colour, and what is left when the tags are
 * taken out. Each table case goes through both Parse and Plain, which must agree on what counts as
 * a tag. Only a well-formed opening tag with a matching close is taken out; anything else stays in
 * the text as typed, in the colour around it.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const Color base = Color::white();
const Color green{0x52 / 255.0f, 0xEA / 255.0f, 0x26 / 255.0f, 1};
const Color red{1, 0, 0, 1};
const Color halfRed{1, 0, 0, 0x80 / 255.0f};

struct ParseCase {
    const char* name;
    std::string text;
    // Neighbouring runs of one colour are expected as one, and empty runs are left out.
    std::vector<TextRun> runs;
    std::string plain;
};

const ParseCase parseCases[] = {
    {"plain", "Damage", {{"Damage", base}}, "Damage"},
    {"empty", "", {}, ""},
    {"one tag",
     "5% <color=#52EA26>+5%</color> Damage",
     {{"5% ", base}, {"+5%", green}, {" Damage", base}},
     "5% +5% Damage"},
    {"lower-case hex and alpha", "<color=#ff000080>x</color>", {{"x", halfRed}}, "x"},
    {"quoted colour", "<color=\"#FF0000\">x</color>", {{"x", red}}, "x"},
    {"nested",
     "a<color=#FF0000>b<color=#52EA26>c</color>d</color>e",
     {{"a", base}, {"b", red}, {"c", green}, {"d", red}, {"e", base}},
     "abcde"},
    {"same colour nested merges", "<color=#FF0000>a<color=#FF0000>b</color></color>", {{"ab", red}}, "ab"},
    {"unclosed stays literal",
     "<color=#FF0000>never closed",
     {{"<color=#FF0000>never closed", base}},
     "<color=#FF0000>never closed"},
    {"outer unclosed, inner paired",
     "<color=#FF0000>a<color=#52EA26>b</color>",
     {{"<color=#FF0000>a", base}, {"b", green}},
     "<color=#FF0000>ab"},
    {"stray close", "a</color>b", {{"a</color>b", base}}, "a</color>b"},
    {"bad hex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base}}, "<color=#GG0000>x</color>"},
    {"short hex", "<color=#F00>x</color>", {{"<color=#F00>x</color>", base}}, "<color=#F00>x</color>"},
    {"named colour unknown",
     "<color=red>x</color>",
     {{"<color=red>x</color>", base}},
     "<color=red>x</color>"},
    {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", base}}, "<b>bold</b>"},
    {"tag cut off", "a<color=#FF0000", {{"a<color=#FF0000", base}}, "a<color=#FF0000"},
    {"lone brackets", "<<>>< 3", {{"<<>>< 3", base}}, "<<>>< 3"},
    {"empty coloured run", "<color=#FF0000></color>x", {{"x", base}}, "x"},
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, RunsAndPlainText) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.text, base), c.runs);
    EXPECT_EQ(RichText::Plain(c.text), c.plain);
}

// GoogleTest allows only letters, digits and underscores in these names, so "5 a-b" would become
// "5_a_b". Two case names that differ only in other characters would collide.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(parseCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(RichTextTest, NeverBreaksOnDeepOrTangledMarkup) {
    std::string deep;
    // One opening tag more than there are closes: the closes pair with the inner 499, so the
    // outermost tag stays as literal text and x is the only coloured run.
    for (int i = 0; i < 500; ++i)
        deep += "<color=#00FF00>";
    deep += "x";
    for (int i = 0; i < 499; ++i)
        deep += "</color>";
    std::vector<TextRun> runs = RichText::Parse(deep, base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "<color=#00FF00>");
    EXPECT_EQ(runs[1].text, "x");

    // The first close is stray, the pair around the single < is taken out, the > stays, the next
    // close is stray again and the last tag is cut off.
    const std::string tangled = "</color><color=#FF0000><</color>></color><color=";
    EXPECT_EQ(RichText::Plain(tangled), "</color><></color><color=");
}

} // namespace
