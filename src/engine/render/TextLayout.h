#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A piece of one line in one colour, placed in screen pixels (top left of its line box).
struct PlacedRun {
    std::string text;
    Color color;
    Vector2 position;
    float width = 0.0f;
};

struct TextBlock {
    std::vector<PlacedRun> runs;
    Vector2 size; // widest line, all lines
};

// Lays coloured runs out in a box: hard breaks at '\n', word wrapping when the style asks for
// it (a word wider than the box keeps a line to itself), then horizontal and vertical alignment.
class TextLayout {
public:
    // Width of a text on one line and the height of a line, as Renderer::MeasureText.
    using Measure = std::function<Vector2(const std::string& text, float size)>;

    static TextBlock Lay(const std::vector<TextRun>& runs, const Rect& box, const TextStyle& style,
                         const Measure& measure);
};

} // namespace engine
