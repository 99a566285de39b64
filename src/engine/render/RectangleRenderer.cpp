#include "engine/render/RectangleRenderer.h"

namespace engine {

void RectangleRenderer::AddTo(WorldMesh& mesh) const {
    LocalFrame frame = Frame();
    Vector2 low{-pivot.x * size.x, -pivot.y * size.y};
    Vector2 high = low + size;
    mesh.AddQuad(frame(low), frame({high.x, low.y}), frame(high), frame({low.x, high.y}), color);
}

} // namespace engine
