#pragma once

#include "engine/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Colour markup of texts: <color=#RRGGBB>...</color> (or #RRGGBBAA), nested as deep as wanted.
// A tag that does not pair up, has a bad colour or is not known stays in the text as written.
class RichText {
public:
    // The text as coloured runs; neighbouring runs always differ in colour.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
    // What a reader sees, tags taken out.
    static std::string Plain(std::string_view text);
};

} // namespace engine
