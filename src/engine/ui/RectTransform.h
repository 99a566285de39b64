#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Where a UI element sits inside its parent's rect. Anchors are fractions of the parent rect
// ((0,0) bottom left, (1,1) top right); the element's own rect is the anchor rect grown by
// sizeDelta and moved by anchoredPosition, measured at the pivot. Because everything is relative
// to the parent, the layout follows window resizes by itself.
// The object's Transform adds to this: its local x-y position is an extra offset in canvas units
// and its local scale scales the element and its children about the pivot (what animations tween).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The element's rect inside its parent's rect, before animation offset and scale.
    UIRect Layout(const UIRect& parent) const;

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchored to all four edges of the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

} // namespace engine
