/*
 * Reuses a shape's frame until its transform's placement changes, and adds or removes the shape as
 * it is enabled or disabled.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

LocalFrame ShapeRenderer::Frame() const {
    const Transform& placed = transform();
    if (!frameKept_ || frameFrom_ != placed.placement()) {
        frame_ = LocalFrame::Of(placed);
        frameFrom_ = placed.placement();
        frameKept_ = true;
    }
    return frame_;
}

void ShapeRenderer::OnEnable() {
    world().System<RenderSystem>().AddShape(*this);
}

void ShapeRenderer::OnDisable() {
    // Looked up with FindSystem, as there may be no render system to leave.
    if (RenderSystem* render = world().FindSystem<RenderSystem>()) render->RemoveShape(*this);
}

} // namespace engine
