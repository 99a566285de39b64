#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class CircleCollider2D;
class Slider;
class Text;
} // namespace engine

namespace game {

class StatContainer;

// The pick-up circle riding with the car: a pickup entering it starts its flight. Its radius
// follows the run's pick-up range. It also keeps the level HUD's experience bar and level
// read-out, and reports every level-up.
class CollectableCollector : public engine::Component {
public:
    static constexpr float baseRange = 7.0f;
    static constexpr const char* PlayerLeveledUpEvent = "PlayerLeveledUp";
    static constexpr const char* PlayerLevelParameter = "PlayerLevel";

    // Authored.
    engine::Ref<engine::Slider> expBar;
    engine::Ref<engine::Text> levelDisplay;
    engine::Ref<engine::Text> levelDisplayShow;

    float Radius() const;
    // The circle's radius for a pick-up range sum (100 = the base radius).
    static float RadiusFor(float pickUpRange) { return pickUpRange / 100.0f * baseRange; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void ListenToPickUpRange();
    void OnPickUpRangeChanged(float newValue, float previousValue);
    void OnExpChanged(float total);
    void OnLevelUp(int level, float total);

    engine::Ref<engine::CircleCollider2D> collider;
    std::shared_ptr<StatContainer> pickUpRange;
};

} // namespace game
