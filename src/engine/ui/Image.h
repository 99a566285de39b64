#pragma once

#include "engine/ui/Graphic.h"

#include <optional>
#include <vector>

namespace engine {

// A filled shape over the object's rect: panels, bars, icons, round buttons. With a fill method
// only part of the shape is drawn: a bar growing to the right or a pie growing clockwise from
// the top (cooldowns), by fillAmount 0..1.
class Image : public Graphic {
public:
    // EdgeFade: the colour at the rectangle's edges fading to clear towards its middle (a vignette).
    // DashedFrame: only the rectangle's border, drawn in dashes (a free place to fill).
    enum class Shape { Rectangle, RoundedRectangle, Circle, EdgeFade, DashedFrame };
    enum class FillMethod { None, Horizontal, Radial360 };

    Shape shape = Shape::Rectangle;
    float cornerRadius = 8.0f; // canvas units, for RoundedRectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;

    const char* Kind() const override { return "Image"; }
    void Draw(const WidgetDraw& draw) override;
    void Describe(WidgetInfo& info) const override;
    bool HitTest(const UINode& node, Vector2 screenPoint) const override;

private:
    // What the outline was worked out from, compared bit for bit.
    struct OutlineKey {
        Shape shape;
        Rect rect;
        float cornerRadiusPixels;
    };
    // A HUD panel mostly stays put: its outline is worked out again only when its key changed.
    const std::vector<Vector2>& KeptOutline(const OutlineKey& key);

    std::optional<OutlineKey> outlineKey_;
    std::vector<Vector2> outline_;
};

} // namespace engine
