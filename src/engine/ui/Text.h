#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A label. The text may carry <color=#RRGGBB>...</color> tags; the size is in canvas units, so
// it grows with the canvas on bigger windows. Labels let touches through unless told otherwise.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 24.0f;
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;

    const char* Kind() const override { return "Text"; }
    void Draw(const WidgetDraw& draw) override;
    void Describe(WidgetInfo& info) const override { info.text = text; }
    // The style this label draws with at the given pixel scale.
    TextStyle Style(const UINode& node) const;
};

} // namespace engine
