#include "engine/render/CircleRenderer.h"

#include <algorithm>

namespace engine {

void CircleRenderer::AddTo(WorldMesh& mesh) const {
    if (radius <= 0.0f) return;
    if (thickness > 0.0f && thickness < radius)
        mesh.AddRing(Frame(), {}, radius, radius - thickness, segments, color);
    else
        mesh.AddCircle(Frame(), {}, radius, segments, color);
}

} // namespace engine
