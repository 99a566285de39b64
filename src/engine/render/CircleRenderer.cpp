#include "engine/render/CircleRenderer.h"

#include "engine/render/Geometry.h"

#include <algorithm>

namespace engine {

void CircleRenderer::AddTo(WorldMesh& mesh) const {
    if (radius <= 0.0f) return;
    LocalFrame frame = Frame();
    float worldRadius = radius * std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    int n =
        segments > 0 ? segments : Geometry::SegmentsForRadius(worldRadius * mesh.PixelsPerUnit(frame.origin));
    if (thickness > 0.0f && thickness < radius)
        mesh.AddRing(frame, {}, radius, radius - thickness, n, color);
    else
        mesh.AddCircle(frame, {}, radius, n, color);
}

} // namespace engine
