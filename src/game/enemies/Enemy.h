#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"
#include "game/enemies/EnemyType.h"
#include "game/weapons/IDamageable.h"

namespace engine {
class Animator;
class Rigidbody2D;
} // namespace engine

namespace game {

class Player;

// A zombie of the level, from the crowd up to the end boss: it chases the car, aims ahead of it,
// hits it in reach, takes the weapons' damage and on death leaves its effect and its drop.
class Enemy : public engine::Component, public IDamageable {
public:
    enum class State { spawning = 0, moving = 1, dying = 2, attacking = 3 };
    using EnemyType = game::EnemyType;

    static constexpr const char* WalkState = "Zombie_Walk";
    static constexpr const char* AttackState = "Zombie_Attack";
    static constexpr const char* MovementSpeedParameter = "MovementSpeed";
    static constexpr const char* InstaKillText = "INSTA KILL!";
    static constexpr float hitDelay = 0.3f;
    static constexpr float popUpDistance = 100.0f;
    static constexpr float explosionLifetime = 5.0f;

    // (this enemy, the drop it left).
    engine::Event<IDamageable&, engine::GameObject&> DroppedDropOnDeath;

    EnemyType Type = EnemyType::normal;
    // Set by the spawner for mini-bosses: 1 for the level's first, 2 for the second, ...
    int BossId = 0;

    // Authored.
    float difficulty = 1.0f;
    float experience = 10.0f;
    float spawnDistance = 100.0f;
    float respawnDistance = 150.0f;
    float maxHealth = 100.0f;
    engine::Template explosionVFX;
    engine::Template drop;
    // Where weapons aim; the enemy's own object when not set.
    engine::Ref<engine::GameObject> incomingAttackPoint;
    float damage = 10.0f;
    float attackSpeed = 1.0f;
    float attackRange = 1.0f;
    float damageRangeExtension = 0.5f;
    float movementSpeed = 10.0f;
    float targetPositionPredictionModifier = 1.0f;
    float targetPositionPredictionDistanceModifier = 0.5f;
    // 0 takes the whole push, 1 none; exactly -1 is immune.
    float knockbackResistance = 0.0f;

    float Difficulty() const { return difficulty; }
    float Experience() const { return experience; }
    float SpawnDistance() const { return spawnDistance; }
    float CurrentHealth() const override { return currentHealth; }
    float MaxHealth() const { return maxHealth; }
    float Damage() const { return damage; }
    const engine::Template& Drop() const { return drop; }
    engine::Transform& IncomingAttackPoint() const;
    bool IsDead() const { return currentHealth <= 0.0f; }
    State CurrentState() const { return state; }
    float AttackCooldown() const { return attackCooldown; }

    // x and y each uniform in [-1, 1], normalised (zero when both are nearly 0): where enemies come
    // from around the car.
    static engine::Vector3 RandomSpawnDirection();

    bool TakeDamage(float _damage, bool _isCrit) override;
    void Knockback(engine::Vector2 _knockback) override;
    void Die() override;
    // Lethal damage shown as a critical hit.
    void Kill();
    // The weapons' insta-kill; bosses ignore it.
    void InstantKill();
    void Attack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State s);
    // The car and where things stand, the car's place included, are read once a frame and handed down.
    void UpdateMoving(const Player& car, float dt);
    void UpdateAttacking(const Player& car, float dt);
    void Move(const Player& car, engine::Vector3 position, engine::Vector3 carAt, float distance, float dt);
    void Rotate(engine::Vector3 position, engine::Vector3 target);
    void Face(engine::Vector2 right);
    void RespawnNearPlayer();
    bool PlayerInReach(float radius) const;
    bool PlayerInReach(const Player& car, engine::Vector3 position, engine::Vector3 carAt, float radius) const;
    bool PlayerIsInDamageRange() const { return PlayerInReach(attackRange + damageRangeExtension); }
    engine::Routine DoDamage(float delay);
    void ShowDamage(float amount, bool isCrit) const;
    void OnGameStateChanged(GameState s);

    State state = State::spawning;
    float currentHealth = 0.0f;
    float attackCooldown = 0.0f;
    engine::Ref<engine::Rigidbody2D> rb;
    // The figure on the first child: it turns, the body under it does not.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Animator> animator;
    int playerLayerMask = 0;
};

} // namespace game
