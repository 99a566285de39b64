#include "engine/render/WorldMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>

namespace engine {

LocalFrame LocalFrame::Of(const Transform& transform) {
    Quaternion rotation = transform.rotation();
    Vector3 scale = transform.lossyScale();
    return {transform.position(), rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}};
}

float WorldMesh::PixelsPerUnit(Vector3 at) const {
    constexpr float withoutView = 100.0f;
    return view ? view->PixelsPerUnit(view->Depth(at)) : withoutView;
}

void WorldMesh::AddPolygon(const LocalFrame& frame, std::span<const Vector2> points,
                           std::span<const int> triangles, Color color) {
    int base = static_cast<int>(vertices.size());
    for (Vector2 p : points)
        AddVertex(frame(p), color);
    const std::size_t at = indices.size();
    indices.resize(at + triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i)
        indices[at + i] = base + triangles[i];
}

void WorldMesh::AddCircle(const LocalFrame& frame, Vector2 centre, float radius, int segments, Color color) {
    const std::vector<Vector2>& ring = Geometry::UnitCircle(segments);
    int first = static_cast<int>(vertices.size());
    for (Vector2 p : ring)
        AddVertex(frame(centre + p * radius), color);
    Geometry::FanIndices(static_cast<int>(ring.size()), first, indices);
}

void WorldMesh::AddRing(const LocalFrame& frame, Vector2 centre, float outer, float inner, int segments,
                        Color color) {
    const std::vector<Vector2>& ring = Geometry::UnitCircle(segments);
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        Vector2 p = ring[i % ring.size()];
        AddStripStep(frame(centre + p * outer), frame(centre + p * inner), color, i == 0);
    }
}

void WorldMesh::AddIndices(std::initializer_list<int> triangles) {
    const std::size_t at = indices.size();
    indices.resize(at + triangles.size());
    std::copy(triangles.begin(), triangles.end(), indices.begin() + static_cast<std::ptrdiff_t>(at));
}

void WorldMesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    int i = AddVertex(a, color);
    AddVertex(b, color);
    AddVertex(c, color);
    AddVertex(d, color);
    AddIndices({i, i + 1, i + 2, i, i + 2, i + 3});
}

void WorldMesh::AddStripStep(Vector3 left, Vector3 right, Color color, bool startsStrip) {
    int i = AddVertex(left, color);
    AddVertex(right, color);
    if (!startsStrip) AddIndices({i - 2, i - 1, i, i - 1, i + 1, i});
}

} // namespace engine
