#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/ShapeRenderer.h"

#include <vector>

namespace engine {

// A line of `width` through points in the object's local space, mitred at the joins; `loop`
// closes it back to the first point.
class LineRenderer : public ShapeRenderer {
public:
    std::vector<Vector2> points;
    float width = 0.1f;
    bool loop = false;

    void AddTo(WorldMesh& mesh) const override;
    // Mitred joins reach out up to twice the half width.
    float LocalReach() const override { return Geometry::FarthestPoint(points) + width; }

private:
    mutable std::vector<Vector2> path_;
    mutable std::vector<Vector2> offsets_;
};

} // namespace engine
