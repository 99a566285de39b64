#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"

#include <optional>

namespace engine {
class Animator;
struct LocalFrame;
} // namespace engine

namespace game {

class Enemy;

// A zombie seen from above, reaching forward along -x: shoulders, two arms and the head in the
// skin `color`, a coloured ring round a boss. One shape for the whole body keeps a horde of
// thousands cheap. The walk sways the shoulders (the animator's scale) and a blow thrusts the
// arms (its offset).
class ZombieRenderer : public engine::ShapeRenderer {
public:
    float radius = 0.5f;
    engine::Color clothes = engine::Color::black();
    std::optional<engine::Color> ring;

    void AddTo(engine::WorldMesh& mesh) const override;
    float LocalReach() const override;

    void Awake() override;

private:
    void AddHealthBar(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r) const;

    engine::Ref<engine::Animator> animator;
    engine::Ref<Enemy> enemy;
};

} // namespace game
