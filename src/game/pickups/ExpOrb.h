#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/pickups/Collectable.h"

#include <vector>

namespace engine {
class ShapeRenderer;
}

namespace game {

// The experience a dead zombie leaves: flies in as soon as the collector reaches it and gives
// its experience and one money. Its colour tells how much it holds.
class ExpOrb : public Collectable {
public:
    static constexpr float destroyDelay = 0.5f;

    // Authored: the amounts at which the look changes, largest first, and one colour each.
    std::vector<float> LevelThresholds;
    std::vector<engine::Color> LevelMaterials;
    float expAmount = 0.0f;
    engine::Ref<engine::GameObject> Cube;
    engine::Ref<engine::GameObject> Glow;

    float ExpAmount() const { return expAmount; }
    void IncreaseExpAmount(float amount);

    void TriggerCollection() override;
    void Collect() override;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::ShapeRenderer> meshRenderer;
};

} // namespace game
