/*
 * Turns a circle's radius, thickness and fill into world mesh geometry: a disc, a whole ring, or a
 * strip along an arc when a ring is partly filled.
 */
#include "engine/render/CircleRenderer.h"

#include "engine/render/Geometry.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleRenderer::AddTo(WorldMesh& mesh) const {
    if (radius <= 0.0f) return;
    LocalFrame frame = Frame();
    float worldRadius = radius * std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    int n =
        segments > 0 ? segments : Geometry::SegmentsForRadius(worldRadius * mesh.PixelsPerUnit(frame.origin));
    // A thickness of the radius or more leaves no hole, so it draws as a disc, where fillAmount
    // has no effect.
    const bool ring = thickness > 0.0f && thickness < radius;
    if (ring && fillAmount < 1.0f)
        AddArc(mesh, frame, n);
    else if (ring)
        mesh.AddRing(frame, {}, radius, radius - thickness, n, color);
    else
        mesh.AddCircle(frame, {}, radius, n, color);
}

void CircleRenderer::AddArc(WorldMesh& mesh, const LocalFrame& frame, int segments) const {
    if (fillAmount <= 0.0f) return;
    // Rounding up keeps at least one step: 32 segments at a fill of 0.25 give 8 steps, from 90
    // degrees down to 0.
    const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segments) * fillAmount)));
    const float inner = radius - thickness;
    for (int s = 0; s <= steps; ++s) {
        const float angle =
            (90.0f - 360.0f * fillAmount * static_cast<float>(s) / static_cast<float>(steps)) *
            Mathf::Deg2Rad;
        const Vector2 p{std::cos(angle), std::sin(angle)};
        mesh.AddStripStep(frame(p * radius), frame(p * inner), color, s == 0);
    }
}

} // namespace engine
