#pragma once

#include "game/content/ContentError.h"

#include "engine/render/Color.h"

#include <nlohmann/json.hpp>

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
    }
    bool Failed() const { return first.has_value(); }
    const std::optional<ContentError>& First() const { return first; }

private:
    std::optional<ContentError> first;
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
    float Number() const;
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

} // namespace game
