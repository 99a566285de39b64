/*
 * Reads authored JSON through small readers that each pair one value with its path. Field and
 * Items hand out readers for nested values, and all of them report to the same ContentErrors. A
 * failed read reports and then returns a usable fallback, so loaders need no check after each
 * value but must test the collector before using the results. ReadContentFile and ParseContent
 * come before this: they supply the text and the document the readers point into.
 */
#include "game/content/JsonReader.h"

#include "engine/text/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {
// A null value that lives as long as the program, so the reader for a missing field has something
// valid to point at.
const nlohmann::json kNothing;
}

// Only pointers to the node and the collector are kept, so the document and the errors must
// outlive this reader and those made from it.
JsonReader::JsonReader(const nlohmann::json& node, std::string file, std::string path, ContentErrors& errors)
    : node(&node), file(std::move(file)), path(std::move(path)), errors(&errors) {}

void JsonReader::Fail(std::string rule) const {
    errors->Report(ContentError{file, path, std::move(rule)});
}

JsonReader JsonReader::Child(const nlohmann::json& child, std::string childPath) const {
    return JsonReader(child, file, std::move(childPath), *errors);
}

// Checks for unknown names only and stops at the first, reported under its own path; a listed
// field that is absent is noticed when Field asks for it.
bool JsonReader::Object(std::initializer_list<std::string_view> fields) const {
    if (!node->is_object()) {
        Fail("must be an object");
        return false;
    }
    for (const auto& [name, value] : node->items()) {
        if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
            Child(value, path.empty() ? name : path + "." + name).Fail("is not a known field");
            return false;
        }
    }
    return true;
}

JsonReader JsonReader::Field(std::string_view name) const {
    std::string fieldPath = path.empty() ? std::string(name) : path + "." + std::string(name);
    if (!node->is_object() || !node->contains(name)) {
        // Further reads on this reader usually fail as well, but they only raise the count, since
        // the collector keeps the first error.
        JsonReader missing = Child(kNothing, std::move(fieldPath));
        missing.Fail("is missing");
        return missing;
    }
    return Child(node->at(std::string(name)), std::move(fieldPath));
}

std::optional<JsonReader> JsonReader::OptionalField(std::string_view name) const {
    if (!node->is_object() || !node->contains(name) || node->at(std::string(name)).is_null())
        return std::nullopt;
    return Field(name);
}

// An empty array gives an empty list without an error, so callers that need a certain length check
// it themselves. Elements extend the path by index, as in "directionArrow.gap[1]".
std::vector<JsonReader> JsonReader::Items() const {
    std::vector<JsonReader> items;
    if (!node->is_array()) {
        Fail("must be an array");
        return items;
    }
    for (std::size_t i = 0; i < node->size(); ++i) {
        items.push_back(Child((*node)[i], path + "[" + std::to_string(i) + "]"));
    }
    return items;
}

std::string JsonReader::String() const {
    if (!node->is_string()) {
        Fail("must be a string");
        return {};
    }
    return node->get<std::string>();
}

std::string JsonReader::Id() const {
    std::string id = String();
    // A value of another type was already reported by String, so only a real but empty string is
    // reported here.
    if (id.empty() && node->is_string()) Fail("must not be empty");
    return id;
}

int JsonReader::Int() const {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // The library also counts unsigned values as integers, so they are tested first in their own
    // type; read as signed, a huge one could turn negative and pass. 4294967295 is refused, -5
    // passes through the second branch, and 2.0 is refused because it is stored as floating point.
    const bool fits = (node->is_number_unsigned() && node->get<std::uint64_t>() <= std::uint64_t{highest}) ||
                      (node->is_number_integer() && !node->is_number_unsigned() &&
                       node->get<std::int64_t>() >= lowest && node->get<std::int64_t>() <= highest);
    if (!fits) {
        Fail("must be a 32-bit integer");
        return 0;
    }
    return static_cast<int>(node->get<std::int64_t>());
}

// A ranged read that fails gives the range's lowest value, so a reader that runs on never meets a
// count or size outside its range.
int JsonReader::Int(int lowest, int highest) const {
    // Comparing counts shows whether this very read failed; Failed() would also be true for an
    // earlier error elsewhere and would replace good values with the lowest.
    const std::size_t failures = errors->Count();
    const int value = Int();
    if (errors->Count() != failures) return lowest;
    if (value < lowest || value > highest) {
        Fail("must be from " + std::to_string(lowest) + " to " + std::to_string(highest));
        return lowest;
    }
    return value;
}

float JsonReader::Number() const {
    // Checked as a double first: a double beyond the float range has no float value.
    const double value = node->is_number() ? node->get<double>() : 0.0;
    if (!node->is_number() || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        Fail("must be a finite number");
        return 0.0f;
    }
    return static_cast<float>(value);
}

float JsonReader::Number(float lowest, float highest) const {
    const std::size_t failures = errors->Count();
    const float value = Number();
    if (errors->Count() != failures) return lowest;
    // The range is tested after narrowing to float, so 1.00000001 becomes 1.0 and passes an upper
    // bound of 1.
    if (!(value >= lowest && value <= highest)) {
        Fail("must be from " + engine::NumberFormat::General(lowest) + " to " +
             engine::NumberFormat::General(highest));
        return lowest;
    }
    return value;
}

bool JsonReader::Bool() const {
    if (!node->is_boolean()) {
        Fail("must be true or false");
        return false;
    }
    return node->get<bool>();
}

engine::Color JsonReader::HexColor() const {
    const std::optional<engine::Color> color = engine::Color::FromHex(String());
    if (!color) Fail("must be a colour #RRGGBB or #RRGGBBAA");
    // Refused text gives a default Color, so the caller still gets a value to run on with.
    return color.value_or(engine::Color{});
}

std::optional<nlohmann::json> ParseContent(std::string_view text, const std::string& file,
                                           ContentErrors& errors) {
    engine::JsonTextResult parsed = engine::ParseJsonText(text);
    // The path comes from the parser, so a refusal can point inside the document although no
    // reader exists yet.
    if (!parsed.document) errors.Report(ContentError{file, parsed.error.path, parsed.error.rule});
    return std::move(parsed.document);
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& dataFolder, const std::string& file,
                                           ContentErrors& errors) {
    engine::TextFileResult read = engine::ReadTextFile(dataFolder / file);
    // The path stays empty because the failure concerns the file as a whole; the folder is named
    // in the message instead.
    if (!read.text)
        errors.Report(
            ContentError{file, "", "cannot be read from " + dataFolder.string() + ": " + read.problem});
    return std::move(read.text);
}

} // namespace game
