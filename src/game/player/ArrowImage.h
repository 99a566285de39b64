#pragma once

#include "engine/ui/Graphic.h"

namespace game {

// The arrow picture of a direction arrow: an arrow head filling the object's rect, pointing up
// at no rotation and turned with the object's rotation about z.
class ArrowImage : public engine::Graphic {
public:
    const char* Kind() const override { return "Image"; }
    void Draw(const engine::WidgetDraw& draw) override;
    // Only shows the way; touches pass through.
    bool HitTest(const engine::UINode&, engine::Vector2) const override { return false; }
};

} // namespace game
