#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/GameState.h"

namespace engine {
class CircleRenderer;
class ParticleSystem;
class Transform;
class WorldText;
} // namespace engine

namespace game {

class Rotator;

// A circle on the ground that pays out once the car has stood in it long enough: the ring fills
// while the car is inside and drains at the same speed outside. It freezes, keeping its
// progress, whenever the game is not in Gameplay.
class Objective : public engine::Component {
public:
    enum class ObjectiveType { heal = 0, money = 1 };

    engine::Event<> Activated;

    // Authored.
    int layerMask = 0;                                            // must select the car's collider
    engine::Ref<engine::CircleRenderer> activationProgressCircle; // unit-wide ring, filled by progress
    engine::Ref<engine::CircleRenderer> activationInstantCircle;  // unit-wide, shown while inside
    float activationTime = 5.0f;
    float radius = 20.0f;
    engine::Ref<Rotator> rotator;
    float rotatorSpeedActivated = -20.0f;
    float rotatorSpeedDeactivated = 5.0f;
    engine::Ref<engine::ParticleSystem> glowParticleSystem;
    engine::Transform* iconObjectSpawnPosition = nullptr; // part of the objective's own tree
    engine::Template iconObjectPrefab;
    engine::Ref<engine::ParticleSystem> activationVfx;
    float probability = 20.0f; // percent, read by the level generator
    engine::Ref<engine::WorldText> progressText;

    float Probability() const { return probability; }
    float CurrentActivationTime() const { return currentActivationTime; }
    bool PlayerIsInside() const { return playerIsInside; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // Pays out and removes the objective; kinds add their reward first.
    virtual void ActivateObjective();

private:
    void Instance_OnGameStateChanged(GameState state);
    void InsideTest();
    void Enter();
    void Exit();
    void ShowProgress();

    float currentActivationTime = 0.0f;
    bool playerIsInside = false;
};

// An objective template with the chance authored on it, readable before any copy is made.
struct ObjectivePrefab {
    engine::Template prefab;
    float probability = 20.0f;
};

} // namespace game
