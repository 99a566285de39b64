#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a JSON text was refused: where (a path such as "levels[0].waveDuration", empty for the whole
// text) and the rule it breaks.
struct JsonTextError {
    std::string path;
    std::string rule;
};

struct JsonTextResult {
    std::optional<nlohmann::json> document; // empty when the text was refused
    JsonTextError error;
};

// Deeper nesting than any file of ours needs; the limit keeps the recursive readers and writers of
// documents off the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses a whole JSON text. Beyond the syntax it refuses numbers outside the double range and
// nesting deeper than kMaxJsonDepth, naming the path of the value.
JsonTextResult ParseJsonText(std::string_view text);

} // namespace engine
