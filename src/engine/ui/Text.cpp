/*
 * Turns a label's settings into a renderer text style and draws it in its screen rect.
 */
#include "engine/ui/Text.h"

namespace engine {

TextStyle Text::Style(const UINode& node) const {
    TextStyle style;
    // Animation scale counts too: font size 24 at canvas scale 2, animated to 0.5, draws at 24.
    style.size = fontSize * node.PixelScale();
    style.color = DrawnColor(node.alpha);
    style.align = alignment;
    style.verticalAlign = verticalAlignment;
    style.wrap = wrap;
    style.bold = bold;
    return style;
}

void Text::Draw(const WidgetDraw& draw) {
    if (text.empty()) return;
    TextStyle style = Style(draw.node);
    if (style.color.a <= 0.0f || style.size <= 0.0f) return;
    draw.renderer.DrawText(text, draw.node.ScreenRect(), style);
}

} // namespace engine
