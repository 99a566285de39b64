#pragma once

#include "engine/render/ShapeRenderer.h"

#include <deque>
#include <vector>

namespace engine {

// A ribbon behind a moving object: the object's world positions are kept for `time` seconds,
// the ribbon narrowing from startWidth at the object to endWidth at its oldest point and fading
// out (color's alpha down to nothing) with age. While not emitting, no points are added and the
// ribbon stops at its newest point, ageing away.
class TrailRenderer : public ShapeRenderer {
public:
    float time = 1.0f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f; // how far the object moves before a new point is kept
    bool emitting = true;

    // Forgets every point (say after a jump that should leave no streak).
    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }

    void LateUpdate() override;
    void AddTo(WorldMesh& mesh) const override;

private:
    struct Point {
        Vector3 position;
        float bornAt;
    };

    void Age(float now);

    std::deque<Point> points_; // oldest first
    mutable std::vector<Vector2> path_;
    mutable std::vector<Vector2> offsets_;
    mutable std::vector<Point> drawn_;
};

} // namespace engine
