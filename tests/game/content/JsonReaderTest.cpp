/*
 * Runs single JSON values through the number and integer readers, and bad text or a bad path
 * through the parse and file functions. The two number tests are tables: ReadField wraps a value
 * in a one-field document, reads it, and hands back the result along with the rule recorded in a
 * ContentErrors. A refused value still yields a number, so each case checks result and rule
 * together. The last test compares whole messages instead.
 */
#include "game/content/JsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>

using game::ContentError;
using game::ContentErrors;
using game::JsonReader;
using nlohmann::json;

namespace {

// The value of field "v" read one way, and the rule it broke (empty when it was read).
template <class Read> std::pair<double, std::string> ReadField(const json& value, Read read) {
    // nlohmann turns a list of pairs that start with a string into an object, so this is {"v":
    // value} and not an array.
    const json document = {{"v", value}};
    ContentErrors errors;
    const double got = read(JsonReader(document, "test.json", "", errors).Field("v"));
    if (!errors.Failed()) return {got, ""};
    EXPECT_EQ(errors.First()->path, "v");
    return {got, errors.First()->rule};
}

TEST(JsonReader, NumbersAreFiniteFloatsWithinTheirRange) {
    // Both bounds are accepted as they stand; 100.01 is refused and reads as 0.
    const auto ranged = [](const JsonReader& r) { return r.Number(0.0f, 100.0f); };
    const auto any = [](const JsonReader& r) { return r.Number(); };
    struct Case {
        json value;
        bool ranged;
        double expected;
        std::string rule;
    } cases[] = {
        {50.5, true, 50.5, ""},
        {0, true, 0, ""},
        {100, true, 100, ""},
        {-0.5, true, 0, "must be from 0 to 100"},
        {100.01, true, 0, "must be from 0 to 100"},
        {1e18, true, 0, "must be from 0 to 100"},
        {"5", true, 0, "must be a finite number"},
        {1e39, true, 0, "must be a finite number"},
        {nullptr, true, 0, "must be a finite number"},
        {1e39, false, 0, "must be a finite number"},
        {-1e300, false, 0, "must be a finite number"},
        {3.0e38, false, 3.0e38f, ""},
        {-7, false, -7, ""},
    };
    // 1e39 is over the largest float, about 3.4e38, so it is refused even without bounds, while
    // 3.0e38 passes. 1e18 fits a float and breaks only the range rule.
    for (const Case& c : cases) {
        const auto [got, rule] = c.ranged ? ReadField(c.value, ranged) : ReadField(c.value, any);
        EXPECT_EQ(rule, c.rule) << c.value;
        EXPECT_FLOAT_EQ(got, c.expected) << c.value;
    }
}

// The type rule comes before the range rule: -4000000000 is under the 32-bit minimum of
// -2147483648 and is reported for that, while 501 fits and breaks only the range. A refused value
// reads as 1, the lower bound.
TEST(JsonReader, WholeNumbersWithinTheirRange) {
    const auto ranged = [](const JsonReader& r) { return r.Int(1, 500); };
    struct Case {
        json value;
        double expected;
        std::string rule;
    } cases[] = {
        {1, 1, ""},
        {500, 500, ""},
        {0, 1, "must be from 1 to 500"},
        {501, 1, "must be from 1 to 500"},
        {-4000000000LL, 1, "must be a 32-bit integer"},
        {2.5, 1, "must be a 32-bit integer"},
        {1e20, 1, "must be a 32-bit integer"},
    };
    for (const Case& c : cases) {
        const auto [got, rule] = ReadField(c.value, ranged);
        EXPECT_EQ(rule, c.rule) << c.value;
        EXPECT_EQ(got, c.expected) << c.value;
    }
}

TEST(JsonReader, ContentFilesThatCannotBeReadOrParsed) {
    ContentErrors errors;
    // 1e400 is too large even for a double, so the parser itself stops; the message must still
    // name the field it had reached.
    EXPECT_FALSE(game::ParseContent(R"({"levels": [{"waveDuration": 1e400}]})", "levels.json", errors));
    ASSERT_TRUE(errors.Failed());
    EXPECT_EQ(
        errors.First()->Message(),
        "levels.json: levels[0].waveDuration: must be a finite number (number overflow parsing '1e400')");

    const auto folder = std::filesystem::temp_directory_path() / "scrapdrive-jsonreader-dir";
    // A directory takes the file's name, so the path exists but holds nothing to read.
    std::filesystem::create_directories(folder / "stats.json");
    ContentErrors unread;
    EXPECT_FALSE(game::ReadContentFile(folder, "stats.json", unread));
    ASSERT_TRUE(unread.Failed());
    EXPECT_EQ(unread.First()->Message(),
              "stats.json: cannot be read from " + folder.string() + ": is a directory, not a file");
    std::filesystem::remove_all(folder);
}

} // namespace
