/*
 * Multiplies the widget's colour by its tint, white when no selectable tints it, and the group's
 * fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Selectable.h"

namespace engine {

Color Graphic::DrawnColor(float groupAlpha) const {
    Color tint = tintSource_ ? tintSource_->CurrentTint() : Color::white();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

} // namespace engine
