#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "game/core/GameState.h"
#include "game/stats/StatType.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class IDamageable;
class StatController;
class WeaponSlot;
struct Weapon;

// Base of every weapon behaviour mounted on the car. It turns the weapon's record and the run's
// stats into the numbers of the fight, finds and follows the nearest zombie, turns toward it, runs
// the wind-up / attack / shot / stop sequence and applies hits. The equip step sets WeaponData and
// WeaponSlot before the weapon first runs.
class WeaponController : public engine::Component {
public:
    static constexpr float rotationAttackTolerance = 3.0f;   // degrees
    static constexpr float targetLosingRangeModifier = 1.1f; // of Range

    engine::Event<> OnAttackStart;
    engine::Event<> OnAttackStop;
    engine::Event<> OnShoot;

    const Weapon* WeaponData = nullptr;
    engine::Ref<game::WeaponSlot> WeaponSlot;

    // Authored on the behaviour template.
    engine::Template bulletPrefab;
    bool stopAttackOnMissingTarget = false;
    bool requiresTarget = true;
    engine::Transform* muzzle = nullptr; // part of the weapon's own object tree
    bool lockRotationDuringAttack = false;
    int targetsLayerMask = 0;
    float prewarmDuration = 0.0f;
    engine::Ref<engine::ParticleSystem> prewarmVfx;

    // The run's stats; the run controller's when not set (a test hands in its own).
    StatController* runStats = nullptr;

    float AttackCooldown() const { return attackCooldown; }
    float TotalDamage() const { return totalLifetimeDamage; }
    float EffectiveDamage() const { return effectiveDamage; }
    float EquipTime() const { return equipTime; }
    engine::Transform* Muzzle() const { return muzzle; }
    int TargetsLayerMask() const { return targetsLayerMask; }
    int PiercedObjectsCount() const { return piercedObjectsCount; }
    bool IsAttacking() const { return isAttacking; }
    int CurrentBurstCycle() const { return currentBurstCycle; }
    float DegreesGapToTargetRotation() const { return degreesGapToTargetRotation; }
    // The aim point of the current target, or null.
    engine::GameObject* Target() const;

    StatController* RunStats() const;
    // The run's sum for the type; 0 without stats.
    float GetStatValue(StatType type) const;

    // The numbers of the fight, from the record and the current stats on every call.
    float damage() const;
    float bossDamage() const;
    float attackInterval() const;
    // 0 when the record fires all shots of an attack at once.
    float burstInterval() const;
    float AoeTickInterval() const;
    float criticalChance() const; // percent
    float criticalDamage(float base) const;
    float instaKillChance() const; // percent

    // Applies one hit of this weapon to the target, pushed along the direction.
    void HitTarget(IDamageable& target, engine::Vector2 direction, float damageModifier);

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void Instance_OnGameStateChanged(GameState state);
    virtual void PrepareAttack();
    virtual void StartAttack();
    virtual void Shoot(int burstIndex);
    virtual void StopAttack();

    // One physics step of the aim-and-fire cycle the guns run.
    void TargetingAttackCycle();
    void Rotate(const engine::Transform& targetPoint);
    void RotateContinously();
    // The aim point of the nearest zombie within Range, or null.
    engine::GameObject* GetClosestTarget() const;

    int piercedObjectsCount = 0;

private:
    engine::Routine DelayAttack(float delay);
    void StepBurst();
    bool HasTarget() const { return Target() != nullptr; }
    void PlayOneShot(const std::vector<engine::AudioClip>& clips);

    bool isAttacking = false;
    engine::Ref<engine::AudioSource> audioSource;
    float burstCooldown = 0.0f;
    int currentBurstCycle = 0;
    float attackCooldown = 0.0f;
    engine::Ref<engine::GameObject> target;
    float degreesGapToTargetRotation = 0.0f;
    float totalLifetimeDamage = 0.0f;
    float effectiveDamage = 0.0f;
    float equipTime = 0.0f;
};

} // namespace game
