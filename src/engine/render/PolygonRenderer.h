#pragma once

#include "engine/render/ShapeRenderer.h"

#include <vector>

namespace engine {

// A filled simple polygon (convex or not), its points in the object's local space.
class PolygonRenderer : public ShapeRenderer {
public:
    std::vector<Vector2> points;

    void AddTo(WorldMesh& mesh) const override;
    float LocalReach() const override;

private:
    // Cut into triangles again only when the points change.
    mutable std::vector<Vector2> triangulated_;
    mutable std::vector<int> triangles_;
};

} // namespace engine
