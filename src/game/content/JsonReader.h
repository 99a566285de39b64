#pragma once

#include "game/content/ContentError.h"

#include "engine/render/Color.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Keeps the first content error of a load; later reads only run on to the end.
class ContentErrors {
public:
    void Report(ContentError error) {
        if (!first) first = std::move(error);
        ++count;
    }
    // Every report, the first and the ones after it.
    std::size_t Count() const { return count; }
    bool Failed() const { return first.has_value(); }
    const std::optional<ContentError>& First() const { return first; }

private:
    std::optional<ContentError> first;
    std::size_t count = 0;
};

// One value of a content file with its JSON path. A read that breaks a rule reports it and
// returns an empty value, so a loader reads straight through and checks for errors at the end.
class JsonReader {
public:
    JsonReader(const nlohmann::json& node, std::string file, std::string path, ContentErrors& errors);

    const std::string& Path() const { return path; }
    // The value itself, for readers of nested formats with their own checks.
    const nlohmann::json& Json() const { return *node; }
    bool IsNull() const { return node->is_null(); }
    // Reports the rule against this value.
    void Fail(std::string rule) const;

    // An object holding only the given fields.
    bool Object(std::initializer_list<std::string_view> fields) const;
    // A field that must be present (it may still hold null).
    JsonReader Field(std::string_view name) const;
    // A field that may be left out; null reads as left out.
    std::optional<JsonReader> OptionalField(std::string_view name) const;
    std::vector<JsonReader> Items() const;

    std::string String() const;
    // A non-empty string.
    std::string Id() const;
    int Int() const;
    // A whole number from lowest to highest, both included.
    int Int(int lowest, int highest) const;
    // A finite number within the float range.
    float Number() const;
    // A finite number from lowest to highest, both included. Every authored size, length, count,
    // speed or rate has bounds that keep the game playable: read it with these.
    float Number(float lowest, float highest) const;
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color HexColor() const;
    bool Bool() const;

private:
    JsonReader Child(const nlohmann::json& child, std::string childPath) const;

    const nlohmann::json* node;
    std::string file;
    std::string path;
    ContentErrors* errors;
};

// The document of a content file's text; a refused text (bad syntax, a number beyond the double
// range, too deep nesting) is reported with the file's name and gives nothing.
std::optional<nlohmann::json> ParseContent(std::string_view text, const std::string& file,
                                           ContentErrors& errors);
// The text of dataFolder/file; a missing, unreadable or non-regular file is reported.
std::optional<std::string> ReadContentFile(const std::filesystem::path& dataFolder, const std::string& file,
                                           ContentErrors& errors);

} // namespace game
