#include "engine/render/PolygonRenderer.h"

#include "engine/render/Geometry.h"

namespace engine {

void PolygonRenderer::AddTo(WorldMesh& mesh) const {
    if (points.size() != triangulated_.size() ||
        !std::equal(points.begin(), points.end(), triangulated_.begin(),
                    [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; })) {
        triangulated_ = points;
        triangles_.clear();
        Geometry::Triangulate(points, 0, triangles_);
    }
    mesh.AddPolygon(Frame(), points, triangles_, color);
}

float PolygonRenderer::LocalReach() const {
    return Geometry::FarthestPoint(points);
}

} // namespace engine
