/*
 * Derives a polygon's triangles and reach from its points once per change; drawing and the
 * visibility test share the results, whichever asks first.
 */
#include "engine/render/PolygonRenderer.h"

#include "engine/render/Geometry.h"

#include <utility>

namespace engine {

void PolygonRenderer::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    changed_ = true;
}

void PolygonRenderer::Refresh() const {
    if (!changed_) return;
    // Triangulate appends, so the old triangles have to go first.
    triangles_.clear();
    Geometry::Triangulate(points_, 0, triangles_);
    reach_ = Geometry::FarthestPoint(points_);
    changed_ = false;
}

void PolygonRenderer::AddTo(WorldMesh& mesh) const {
    Refresh();
    mesh.AddPolygon(Frame(), points_, triangles_, color);
}

float PolygonRenderer::LocalReach() const {
    Refresh();
    return reach_;
}

} // namespace engine
