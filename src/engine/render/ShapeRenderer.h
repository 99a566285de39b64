#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/WorldMesh.h"

namespace engine {

// A flat shape drawn on its object in the world, seen through the main camera: nearer shapes
// (lower z) look bigger and cover farther ones; at the same distance, lower sortingOrder first.
// `color` is the shape's material colour; other code changes it freely.
class ShapeRenderer : public Component {
public:
    Color color = Color::white();
    int sortingOrder = 0;

    // Adds this frame's triangles, in world space.
    virtual void AddTo(WorldMesh& mesh) const = 0;

    // Joining and leaving the drawn shapes.
    void OnEnable() final;
    void OnDisable() final;

protected:
    LocalFrame Frame() const { return LocalFrame::Of(transform()); }
};

} // namespace engine
