#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"
#include "game/player/IVehicleDataHolder.h"
#include "game/stats/StatContainer.h"
#include "game/stats/StatType.h"
#include "game/weapons/IDamageable.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace platform {
struct DamageNumberTemplate;
}

namespace game {

class DamageNumberProvider;
class NimboVehicleControllerArcade;
class WeaponController;
class WeaponSlot;
struct Weapon;

// The actor on the player's car: health, experience and level, the weapon mounts, and the damage
// exchanged when the car rams an enemy. One per level scene.
class Player : public engine::Component,
               public IDamageable,
               public IVehicleDataHolder,
               public engine::Singleton<Player> {
public:
    static constexpr float levelExpThresholdIncreaseMultiplier = 1.3f;
    static constexpr float nextLevelExpIncrease = 10.0f;
    static constexpr float nextLevelExpMultiplyerReductionModifier = 0.0003f;
    static constexpr float nextLevelExpIncreaseModifier = 10.0f;
    static constexpr float firstLevelExpThreshold = 10.0f;
    static constexpr const char* PlayerDiedEvent = "PlayerDied";
    static constexpr const char* ExpOrbFirstTimeCollectedEvent = "ExpOrbFirstTimeCollected";
    static constexpr const char* LevelUpText = "LEVEL UP!";

    // What one ram exchanges: damage each way and the push given to the enemy.
    struct Crash {
        float playerDamage = 0.0f;
        float enemyDamage = 0.0f;
        engine::Vector2 knockback;
    };

    // Authored.
    engine::Ref<NimboVehicleControllerArcade> VehicleController;
    engine::Ref<engine::ParticleSystem> levelUpVfx;
    engine::Ref<engine::ParticleSystem> healUpVfx;
    engine::Ref<engine::AudioSource> levelUpSfx;
    engine::Ref<engine::AudioSource> healUpSfx;
    std::vector<engine::Ref<WeaponSlot>> WeaponSlots;
    float crashDamageBaseValue = 0.8f;
    float crashDamageToEnemyMultiplier = 40.0f;
    float crashForceBaseValue = 1000.0f;
    bool isVulnerable = true;

    engine::Event<float> DamageReceived;
    engine::Event<float> ExpChanged;
    // (new level, current experience).
    engine::Event<int, float> LevelUp;
    engine::Event<WeaponController&> OnWeaponEquipped;

    float CurrentHealth() const override { return currentHealth; }
    float MaxHealth() const;
    float SpeedModificator() const override;
    float GetStatValue(StatType type) const;
    float CurrentExperience() const { return currentExperience; }
    int CurrentLevel() const { return currentLevel; }
    float NextLevelExpThreshold() const { return nextLevelExpThreshold; }
    int ExpOrbCollectedCount() const { return expOrbCollectedCount; }
    bool IsAliveInRun() const { return isAlive; }
    // Displacement during the last physics step (units per step).
    engine::Vector3 Velocity() const { return velocity; }
    // Distance driven in this run, summed over physics steps.
    float TotalDistance() const { return totalDistance; }
    // The visible model: pop-ups follow it, the run hides it on loss.
    engine::Transform* Center() const;

    bool TakeDamage(float _damage, bool _isCrit) override;
    // The car is never pushed by hits.
    void Knockback(engine::Vector2 /*_knockback*/) override {}
    void Die() override;
    void Revive();
    void AddExp(float amount);
    void HealTotal(float amount);
    void HealPercentage(float percentage);
    bool EquipWeapon(const Weapon& weapon);
    void SetTireSmokeType(const engine::Template& smoke);

    // The threshold after reaching level `level` from the previous one.
    static float NextThreshold(int level, float previousThreshold);
    // d: enemy position minus car position; v: the car's last step; jitterDegrees turns the push.
    static Crash ComputeCrash(engine::Vector3 d, engine::Vector3 v, float jitterDegrees, float damageBase,
                              float toEnemyMultiplier, float forceBase);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

private:
    void PlayHealUp();
    using PopUpLook = const platform::DamageNumberTemplate& (DamageNumberProvider::*)() const;

    // A floating number or text over the car that follows it.
    template <class Shown> void PopUp(PopUpLook look, const Shown& shown) const;
    void SetCurrentHealth(float value);
    void OnMaxHealthModifierChanged(float newValue, float previousValue);
    void Instance_OnGameStateChanged(GameState state);
    void Run(bool gameplay);
    void CrashInto(IDamageable& enemy, engine::Vector3 enemyPosition);
    void LevelUpOnce();

    engine::Ref<engine::Rigidbody2D> rigidbody;
    std::shared_ptr<StatContainer> maxHealthModifier; // listened to for the health rescale
    float currentHealth = 0.0f;
    float currentExperience = 0.0f;
    int currentLevel = 0;
    float nextLevelExpThreshold = firstLevelExpThreshold;
    bool isAlive = true;
    engine::Vector3 lastPosition;
    engine::Vector3 velocity;
    float totalDistance = 0.0f;
    int expOrbCollectedCount = 0;
};

} // namespace game
