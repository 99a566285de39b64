/*
 * Feeds the weapon's record into two particle systems and turns particle collisions into hits.
 * Awake caches the projectile system's modules and subscribes to its collision relay, whose
 * reports reach HitTarget through OnEmitterCollision. The attack steps wrap those of the base
 * class and call PlayParticleSystems either at the start of an attack or at each shot, as
 * particleAttackType says. The cached pointers lead into the projectile system; a null PSMain
 * means that there was none at Awake.
 */
#include "game/weapons/WeaponControllerParticleBased.h"

#include "engine/core/GameObject.h"
#include "game/effects/ParticleEventEmitter.h"
#include "game/weapons/IDamageable.h"
#include "game/weapons/Weapon.h"

#include <algorithm>

namespace game {

void WeaponControllerParticleBased::Awake() {
    engine::ParticleSystem* projectile = ParticleSystemProjectile.Get();
    if (!projectile) return;
    PSMain = &projectile->main;
    PSEmission = &projectile->emission;
    PSShape = &projectile->shape;
    PSCollision = &projectile->collision;
    // With collision off there are no touches to relay. The module pointers set above are still
    // needed by the attack steps.
    if (!PSCollision->enabled) return;
    PSCollision->collidesWith = TargetsLayerMask();
    emitter = projectile->GetComponent<ParticleEventEmitter>();
    if (ParticleEventEmitter* relay = emitter.Get())
        relay->OnCollision.Add(this, &WeaponControllerParticleBased::OnEmitterCollision);
}

void WeaponControllerParticleBased::OnDestroy() {
    WeaponController::OnDestroy();
    if (ParticleEventEmitter* relay = emitter.Get())
        relay->OnCollision.Remove(this, &WeaponControllerParticleBased::OnEmitterCollision);
}

void WeaponControllerParticleBased::Instance_OnGameStateChanged(GameState state) {
    WeaponController::Instance_OnGameStateChanged(state);
    for (const auto& effect : {ParticleSystemBase, ParticleSystemProjectile}) {
        engine::ParticleSystem* system = effect.Get();
        if (!system) continue;
        // Read after the base call, so the effects follow whatever enabled state that call leaves.
        if (enabled())
            system->Play();
        else
            system->Pause();
    }
}

void WeaponControllerParticleBased::OnEmitterCollision(engine::GameObject& other) {
    engine::ParticleSystem* projectile = ParticleSystemProjectile.Get();
    if (!projectile) return;
    // The buffer is a member that serves every collision; clearing it keeps touches on an earlier
    // object from being counted against this one.
    particleCollisionEvents.clear();
    projectile->GetCollisionEvents(other, particleCollisionEvents);
    auto* target = other.GetComponent<IDamageable>();
    if (!target) return;
    // The push uses only x and y of the particle's velocity, cut to unit length: (3, 4, 0) pushes
    // along (0.6, 0.8). Speed therefore has no effect on the direction passed on.
    for (const engine::ParticleCollisionEvent& touch : particleCollisionEvents)
        HitTarget(*target, engine::Vector2{touch.velocity.x, touch.velocity.y}.normalized(), 1.0f);
}

void WeaponControllerParticleBased::PlayParticleSystems() {
    engine::ParticleSystem* base = ParticleSystemBase.Get();
    if (PSMain) {
        PSMain->startSpeed = WeaponData->BulletSpeed;
        PSMain->startLifetime = WeaponData->BulletLifetime;
        // Without authored bursts the system emits a steady stream. A BurstInterval of 0.1 with 5
        // BurstCycles gives a duration of 0.5 seconds and a rate of 10 particles per second. The
        // duration is left alone while the base system is playing.
        if (PSEmission->bursts.empty()) {
            if (base && !base->isPlaying())
                PSMain->duration = WeaponData->BurstInterval * WeaponData->BurstCycles;
            if (PSCollision->enabled) PSEmission->rateOverTime = 1.0f / WeaponData->BurstInterval;
        } else {
            // Only the first authored burst is replaced, with BurstCount as its size; further
            // bursts keep their authored values.
            PSEmission->bursts[0] = {0.0f, WeaponData->BurstCount, WeaponData->BurstCount, 1, 0.0f};
        }
        const float h = WeaponData->BulletSpreadHorizontal;
        const float v = WeaponData->BulletSpreadVertical;
        // The wider spread sets the angle and the narrower axis is squeezed by their ratio: 40
        // across and 10 up give an angle of 20 and a y scale of 0.25. Equal spreads, two zeros
        // included, skip the division.
        PSShape->angle = std::max(h, v) * 0.5f;
        if (h > v)
            PSShape->scale = {1.0f, v / h, 1.0f};
        else if (h < v)
            PSShape->scale = {h / v, 1.0f, 1.0f};
        else
            PSShape->scale = engine::Vector3::one();
    }
    if (base) base->Play();
}

void WeaponControllerParticleBased::StartAttack() {
    if (particleAttackType == ParticleAttackType::AttackBased) PlayParticleSystems();
    // The base attack is held back by the projectile system's own start delay, so that shots do
    // not run ahead of the particles.
    const float delay = PSMain ? PSMain->startDelay : 0.0f;
    if (delay > 0.0f)
        StartCoroutine(DelayedStartAttack(delay));
    else
        WeaponController::StartAttack();
}

engine::Routine WeaponControllerParticleBased::DelayedStartAttack(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The delay can run out while the weapon is disabled; the attack then waits until it is
    // enabled again.
    while (!enabled())
        co_await engine::NextFrame{};
    WeaponController::StartAttack();
}

void WeaponControllerParticleBased::Shoot(int burstIndex) {
    if (particleAttackType == ParticleAttackType::ShotBased) PlayParticleSystems();
    WeaponController::Shoot(burstIndex);
}

void WeaponControllerParticleBased::StopAttack() {
    WeaponController::StopAttack();
    engine::ParticleSystem* base = ParticleSystemBase.Get();
    if (!base) return;
    // StopEmitting lets live particles run out. StopAllAndClearMain also removes those of the base
    // system itself, and StopAllAndClearAll those of its children too.
    switch (particleStopAttackBehaviour) {
    case ParticleStopAttackBehaviour::StopAll:
        base->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        break;
    case ParticleStopAttackBehaviour::StopAllAndClearMain:
        base->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        base->Clear(false);
        break;
    case ParticleStopAttackBehaviour::StopAllAndClearAll:
        base->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        break;
    case ParticleStopAttackBehaviour::Nothing:
        break;
    }
}

} // namespace game
