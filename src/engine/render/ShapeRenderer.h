#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/WorldMesh.h"

#include <limits>

namespace engine {

// A flat shape drawn on its object in the world, seen through the main camera: nearer shapes
// (lower z) look bigger and cover farther ones; at the same distance, lower sortingOrder first.
// `color` is the shape's material colour; other code changes it freely.
class ShapeRenderer : public Component {
public:
    Color color = Color::white();
    int sortingOrder = 0;

    Material material() const { return {color}; }
    void SetMaterial(const Material& material) { color = material.color; }

    // Adds this frame's triangles, in world space.
    virtual void AddTo(WorldMesh& mesh) const = 0;
    // How far the shape reaches from its object, in local units; a shape whose reach lies wholly
    // off the screen is not drawn. Without a bound, always drawn.
    virtual float LocalReach() const { return std::numeric_limits<float>::infinity(); }

    // Joining and leaving the drawn shapes.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // Kept while the object stays where it is: most of the world's shapes never move.
    LocalFrame Frame() const;

private:
    friend class RenderSystem;
    int slot_ = -1; // place among the render system's shapes while drawn
    mutable LocalFrame frame_;
    mutable unsigned frameFrom_ = 0; // the placement frame_ was worked out from
    mutable bool frameKept_ = false;
};

} // namespace engine
