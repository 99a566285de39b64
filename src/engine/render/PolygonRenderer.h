#pragma once

#include "engine/render/ShapeRenderer.h"

#include <vector>

namespace engine {

// A filled simple polygon (convex or not), its points in the object's local space.
class PolygonRenderer : public ShapeRenderer {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    void AddTo(WorldMesh& mesh) const override;
    float LocalReach() const override;

private:
    // Cut into triangles and measured when first drawn after the points change.
    void Refresh() const;

    std::vector<Vector2> points_;
    mutable bool changed_ = false;
    mutable std::vector<int> triangles_;
    mutable float reach_ = 0.0f;
};

} // namespace engine
