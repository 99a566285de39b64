/*
 * Registers a drawing callback while the component is enabled, and on each call projects the
 * object's position and draws its text centred there.
 */
#include "engine/render/WorldText.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void WorldText::OnEnable() {
    // The callback holds this object's pointer, so OnDisable must remove it before the object goes
    // away.
    overlay_ = world().System<RenderSystem>().AddOverlay(drawOrder, [this](Renderer& r) { Draw(r); });
}

void WorldText::OnDisable() {
    world().System<RenderSystem>().RemoveOverlay(overlay_);
    overlay_ = {};
}

void WorldText::Draw(Renderer& renderer) const {
    const Camera* camera = Camera::main();
    if (!camera || text.empty()) return;
    const Vector3 at = camera->WorldToTopLeftPoint(transform().position());
    if (at.z <= camera->nearClipPlane()) return;
    TextStyle style;
    style.size = height * camera->PixelsPerUnit(at.z);
    style.bold = bold;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    // The box only has to centre the text: size 20 gives 240 by 40 pixels around the point, with a
    // 1.2 pixel outline.
    const float width = style.size * 12.0f;
    const float tall = style.size * 2.0f;
    const float outline = std::max(1.0f, style.size * 0.06f);
    style.color = Color::black().WithAlpha(color.a * 0.8f);
    // Four shifted dark copies go first, so the coloured text covers their middle.
    for (const Vector2 d :
         {Vector2{-outline, 0.0f}, Vector2{outline, 0.0f}, Vector2{0.0f, -outline}, Vector2{0.0f, outline}})
        renderer.DrawText(text, {at.x - width / 2 + d.x, at.y - tall / 2 + d.y, width, tall}, style);
    style.color = color;
    renderer.DrawText(text, {at.x - width / 2, at.y - tall / 2, width, tall}, style);
}

} // namespace engine
