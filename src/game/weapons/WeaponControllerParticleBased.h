#pragma once

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "game/weapons/WeaponController.h"

#include <vector>

namespace game {

class ParticleEventEmitter;

// A weapon whose particle effects hurt what their particles touch: each touching particle is one
// hit. Its effects play whenever the game is in Gameplay; nothing in play calls its attack steps.
class WeaponControllerParticleBased : public WeaponController {
public:
    enum class ParticleAttackType { ShotBased = 0, AttackBased = 1 };
    enum class ParticleStopAttackBehaviour {
        Nothing = 0,
        StopAll = 1,
        StopAllAndClearMain = 2,
        StopAllAndClearAll = 3
    };

    // Authored.
    ParticleAttackType particleAttackType = ParticleAttackType::ShotBased;
    ParticleStopAttackBehaviour particleStopAttackBehaviour = ParticleStopAttackBehaviour::Nothing;
    engine::Ref<engine::ParticleSystem> ParticleSystemBase;       // played on attack
    engine::Ref<engine::ParticleSystem> ParticleSystemProjectile; // its particles hit

    void Awake() override;
    void OnDestroy() override;

protected:
    void Instance_OnGameStateChanged(GameState state) override;
    void StartAttack() override;
    void Shoot(int burstIndex) override;
    void StopAttack() override;

private:
    void PlayParticleSystems();
    void OnEmitterCollision(engine::GameObject& other);
    engine::Routine DelayedStartAttack(float delay);

    std::vector<engine::ParticleCollisionEvent> particleCollisionEvents;
    engine::ParticleSystem::MainModule* PSMain = nullptr;
    engine::ParticleSystem::EmissionModule* PSEmission = nullptr;
    engine::ParticleSystem::ShapeModule* PSShape = nullptr;
    engine::ParticleSystem::CollisionModule* PSCollision = nullptr;
    engine::Ref<ParticleEventEmitter> emitter;
};

} // namespace game
