#pragma once

#include "engine/render/ShapeRenderer.h"

namespace engine {

// A filled rectangle of `size`; `pivot` (0..1 of the size) is the point on the object.
class RectangleRenderer : public ShapeRenderer {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};

    void AddTo(WorldMesh& mesh) const override;
    float LocalReach() const override;
};

} // namespace engine
