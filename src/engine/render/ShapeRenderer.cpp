#include "engine/render/ShapeRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ShapeRenderer::OnEnable() {
    world().System<RenderSystem>().AddShape(*this);
}

void ShapeRenderer::OnDisable() {
    if (RenderSystem* render = world().FindSystem<RenderSystem>()) render->RemoveShape(*this);
}

} // namespace engine
