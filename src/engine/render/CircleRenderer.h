#pragma once

#include "engine/render/ShapeRenderer.h"

namespace engine {

// A filled disc, or a ring when thickness is above zero (measured inwards from the radius).
// Segments: 0 picks as many as the circle's size on screen needs to look round.
class CircleRenderer : public ShapeRenderer {
public:
    float radius = 0.5f;
    int segments = 0;
    float thickness = 0.0f;
    // Share of a ring drawn, clockwise from the top; 1 draws it whole.
    float fillAmount = 1.0f;

    void AddTo(WorldMesh& mesh) const override;
    float LocalReach() const override { return radius; }

private:
    void AddArc(WorldMesh& mesh, const LocalFrame& frame, int segments) const;
};

} // namespace engine
