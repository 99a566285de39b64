/*
 * Checks that ParseJsonText answers bad or too deeply nested text with a path and a rule instead
 * of a document, and that sound text gives the same document as nlohmann's own parser. Nested and
 * FirstItems build the inputs and the matching paths for the depth cases. The last test hands
 * ReadTextFile real files in a temporary folder and expects failures to be told apart from an
 * empty text.
 */
#include "engine/text/JsonText.h"
#include "engine/text/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::ParseJsonText;

namespace {

// depth arrays, each the first item of the one around it, under a field "a" when keyed.
std::string Nested(std::size_t depth, bool keyed = false) {
    // The object around the arrays counts as a level of its own, so with a limit of 64, Nested(63,
    // true) still passes and Nested(64, true) is refused.
    std::string text = keyed ? "{\"a\": " : "";
    text.append(depth, '[').append(depth, ']');
    if (keyed) text.push_back('}');
    return text;
}

// FirstItems(2, true) gives a[0][0]. A depth error names the first container past the limit, so
// the keyed case, which spends one level on the object, expects one [0] fewer than the bare
// arrays.
std::string FirstItems(std::size_t count, bool keyed = false) {
    std::string path = keyed ? "a" : "";
    for (std::size_t i = 0; i < count; ++i)
        path.append("[0]");
    return path;
}

TEST(JsonText, RefusesWhatTheLibraryWouldThrowOrRecurseOn) {
    struct Case {
        std::string text;
        std::string path;
        std::string ruleStart;
    } cases[] = {
        {R"({"levels": [{"id": 0, "waveDuration": 1e400}]})", "levels[0].waveDuration",
         "must be a finite number"},
        {R"([1, 2, -1e999])", "[2]", "must be a finite number"},
        {R"({"a": {"b": [[0], [1e309]]}})", "a.b[1][0]", "must be a finite number"},
        {Nested(engine::kMaxJsonDepth, true), FirstItems(engine::kMaxJsonDepth - 1, true),
         "is nested deeper than 64 levels"},
        {Nested(50000), FirstItems(engine::kMaxJsonDepth), "is nested deeper than 64 levels"},
        {R"({"a": [})", "", "is not valid JSON: parse error at line 1, column 8"},
        {"", "", "is not valid JSON"},
        {R"({"a": 1} trailing)", "", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        const engine::JsonTextResult result = ParseJsonText(c.text);
        // The text is cut for the message because one input is 100,000 brackets long.
        EXPECT_FALSE(result.document) << c.text.substr(0, 60);
        EXPECT_TRUE(result.error.rule.starts_with(c.ruleStart)) << result.error.rule;
        EXPECT_EQ(result.error.path, c.path) << c.text.substr(0, 60);
    }
}

TEST(JsonText, KeepsEveryValueOfASoundText) {
    const std::string text =
        R"({"n": null, "b": true, "i": -3, "u": 18446744073709551615, "f": 1.5e300, "s": "\u00e9",)"
        R"( "a": [[], {}, [1, {"k": [2]}]], "o": {"x": {"y": "z"}}})";
    const engine::JsonTextResult result = ParseJsonText(text);
    // Must stop the test on failure, since the next check dereferences the document.
    ASSERT_TRUE(result.document) << result.error.rule;
    EXPECT_EQ(*result.document, nlohmann::json::parse(text));
    EXPECT_TRUE(ParseJsonText(Nested(engine::kMaxJsonDepth - 1, true)).document);
    EXPECT_EQ(*ParseJsonText(" 7 ").document, 7);
}

TEST(TextFile, DirectoriesAndMissingFilesAreProblemsNotEmptyTexts) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("scrapdrive-textfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "dir");
    std::ofstream(folder / "file.json") << "{}";
    std::ofstream(folder / "empty.json");

    const auto directory = engine::ReadTextFile(folder / "dir");
    EXPECT_FALSE(directory.text);
    EXPECT_FALSE(directory.missing);
    EXPECT_EQ(directory.problem, "is a directory, not a file");

    const auto missing = engine::ReadTextFile(folder / "none.json");
    EXPECT_FALSE(missing.text);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.problem, "does not exist");

    // This device never reaches an end, so it has to be refused by its type and not read through.
    EXPECT_EQ(engine::ReadTextFile("/dev/zero").problem, "is not a regular file");
    EXPECT_EQ(engine::ReadTextFile(folder / "file.json").text, "{}");
    // An empty file still yields a text, which is not equal to the absent text of a failure.
    EXPECT_EQ(engine::ReadTextFile(folder / "empty.json").text, "");
    std::filesystem::remove_all(folder);
}

} // namespace
