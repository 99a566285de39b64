#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Where a UI object ends up this frame, resolved from its canvas down: its layout rect, the
// animation mapping of the chain above it, and what canvas groups and activation say of it.
struct UINode {
    UIRect rect;              // layout space of the object
    UIMapping mapping;        // layout space -> canvas space
    float canvasScale = 1.0f; // pixels per canvas unit
    float screenHeight = 0.0f;
    float alpha = 1.0f;
    bool visible = true;
    bool blocksRaycasts = true;

    UIRect CanvasRect() const { return mapping.Apply(rect); }
    // Pixels, origin top left, y down.
    Rect ScreenRect() const {
        UIRect r = CanvasRect();
        return {r.min.x * canvasScale, screenHeight - r.max.y * canvasScale, r.size().x * canvasScale,
                r.size().y * canvasScale};
    }
    // Pixels per layout unit of this object, counting animation scale (vertical).
    float PixelScale() const { return canvasScale * mapping.scale.y; }
    // A screen pixel in this object's layout space.
    Vector2 ScreenToLayout(Vector2 screen) const {
        return mapping.Unapply({screen.x / canvasScale, (screenHeight - screen.y) / canvasScale});
    }
};

} // namespace engine
