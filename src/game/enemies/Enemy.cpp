#include "game/enemies/Enemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayOnly.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/HordeSounds.h"
#include "game/player/Player.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

// Effects and drops lie flat on the ground, facing the camera.
engine::Quaternion Lying() {
    return engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
}

// How far the car's shapes that the query can find reach from its centre, worked out once a
// frame. An enemy farther from the car than its own reach plus this cannot touch it and skips the
// physics query, which in a crowd of thousands is most of them. Shapes switched off or on other
// layers (the clearer's wide circle riding on the car) do not count.
struct CarReachThisFrame {
    engine::Ref<const Player> player; // reads as null once that car is gone
    long frame = -1;
    int layerMask = 0;
    float reach = 0.0f;
};
CarReachThisFrame carReach;

// Once a frame; out of line, so the look every enemy takes at the kept reach stays short.
[[gnu::noinline]] float RenewCarReach(const Player& player, int layerMask, long frame) {
    const Vector3 centre = player.transform().position();
    const engine::LayerMask mask(layerMask);
    float reach = 0.0f;
    for (const engine::Collider2D* shape :
         player.gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
        if (!shape->isActiveAndEnabled() || !mask.Contains(shape->gameObject()->layer())) continue;
        const engine::Transform& at = shape->transform();
        const Vector3 scale = at.lossyScale();
        const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
        float extent = 0.0f;
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(shape))
            extent = box->size().magnitude() * 0.5f;
        else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(shape))
            extent = circle->radius();
        const Vector3 shapeCentre = at.TransformPoint(Vector3(shape->offset()));
        reach = std::max(reach, Vector2::Distance(shapeCentre, centre) + extent * grow);
    }
    carReach = {&player, frame, layerMask, reach};
    return reach;
}

float CarReach(const Player& player, int layerMask) {
    const CarReachThisFrame& cache = carReach;
    const long frame = engine::Time::frameCount();
    if (cache.frame == frame && cache.layerMask == layerMask && cache.player == &player) return cache.reach;
    return RenewCarReach(player, layerMask, frame);
}

} // namespace

Vector3 Enemy::RandomSpawnDirection() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    return Vector3(x, y, 0.0f).normalized();
}

engine::Transform& Enemy::IncomingAttackPoint() const {
    engine::GameObject* point = incomingAttackPoint.Get();
    return point ? point->transform() : transform();
}

void Enemy::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    if (transform().childCount() > 0) {
        model = transform().GetChild(0)->gameObject();
        animator = model->GetComponent<engine::Animator>();
    }
    const LevelDataHolder* level = LevelDataHolder::Instance();
    const float multiplier = level ? level->LevelDifficultyMultiplier() : 1.0f;
    maxHealth *= multiplier;
    damage *= multiplier;
    currentHealth = maxHealth;
    playerLayerMask = engine::LayerMask::GetMask({GameLayers::PlayerName});
    SetState(State::spawning);
}

void Enemy::Start() {
    // Made in the step that paused the game: start as still as the rest.
    GameplayOnly::Follow(this, &Enemy::OnGameStateChanged, GameplayOnly::CatchUp::WhenNotGameplay);
}

void Enemy::OnDestroy() {
    GameplayOnly::Unfollow(this, &Enemy::OnGameStateChanged);
}

void Enemy::OnGameStateChanged(GameState s) {
    const bool playing = s == GameState::Gameplay;
    SetEnabled(playing);
    if (animator) animator->SetSpeed(playing ? 1.0f : 0.0f);
    if (rb) rb->SetSimulated(playing);
}

void Enemy::SetState(State s) {
    state = s;
    switch (s) {
    case State::spawning:
        SetState(State::moving);
        break;
    case State::moving:
        if (animator) {
            animator->SetFloat(MovementSpeedParameter, movementSpeed / 50.0f);
            animator->Play(WalkState, 0, 0.0f);
        }
        break;
    case State::attacking:
        attackCooldown = 1.0f / attackSpeed;
        Attack();
        break;
    case State::dying:
        break;
    }
}

void Enemy::Update() {
    // Nothing to chase or bite once the car is wrecked.
    const Player* car = Player::Instance();
    if (!car || !car->IsAliveInRun()) return;
    const float dt = engine::Time::deltaTime();
    if (state == State::moving)
        UpdateMoving(*car, dt);
    else if (state == State::attacking)
        UpdateAttacking(*car, dt);
}

void Enemy::UpdateMoving(const Player& car, float dt) {
    const Vector3 position = transform().position();
    const Vector3 carAt = car.transform().position();
    if (PlayerInReach(car, position, carAt, attackRange)) {
        SetState(State::attacking);
        return;
    }
    const float distance = Vector3::Distance(position, carAt);
    if (distance > respawnDistance) {
        RespawnNearPlayer();
        const Vector3 respawned = transform().position();
        Move(car, respawned, carAt, Vector3::Distance(respawned, carAt), dt);
        return;
    }
    Move(car, position, carAt, distance, dt);
}

void Enemy::UpdateAttacking(const Player& car, float dt) {
    attackCooldown -= dt;
    const Vector3 position = transform().position();
    const Vector3 carAt = car.transform().position();
    Rotate(position, carAt);
    Move(car, position, carAt, Vector3::Distance(position, carAt), dt);
    if (attackCooldown > 0.0f) return;
    if (!PlayerInReach(car, position, carAt, attackRange)) {
        SetState(State::moving);
        return;
    }
    Attack();
    attackCooldown += 1.0f / attackSpeed;
}

void Enemy::RespawnNearPlayer() {
    transform().SetPosition(Player::Instance()->transform().position() +
                            RandomSpawnDirection() * spawnDistance);
}

// Aims ahead of a moving car, the more the farther away it is. The turn and the push share one
// length: on the flat ground the aim lies level with the enemy, and then the two lengths agree
// to the bit.
void Enemy::Move(const Player& car, Vector3 position, Vector3 carAt, float distance, float dt) {
    const Vector3 aim = carAt + car.Velocity() * targetPositionPredictionModifier * distance *
                                    targetPositionPredictionDistanceModifier;
    const Vector2 away = Vector2(position - aim);
    const float awayLength = away.magnitude();
    const Vector3 toward = aim - position;
    const float length = toward.z * toward.z == 0.0f ? awayLength : toward.magnitude();
    const Vector3 direction = length > 1e-5f ? toward / length : Vector3{};
    if (rb) rb->AddForce(Vector2(direction.x, direction.y) * movementSpeed * dt);
    // Turned last: the figure and the body are apart, and little is left to keep across the turn.
    if (awayLength > 1e-5f) Face(away / awayLength);
}

void Enemy::Rotate(Vector3 position, Vector3 target) {
    const Vector2 right = Vector2(position - target).normalized();
    // Standing on the target: nowhere to face.
    if (!(right == Vector2::zero())) Face(right);
}

// The enemy's left side (its -x axis) faces the target: a turn about z taking +x onto `right`,
// the unit direction away from it, built from the half angle without trigonometry. The figure
// turns, not the object carrying the body: a turned body would be re-placed in the physics every
// step.
void Enemy::Face(Vector2 right) {
    const float cosHalf = std::sqrt(std::max(0.0f, (1.0f + right.x) * 0.5f));
    const float sinHalf = std::copysign(std::sqrt(std::max(0.0f, (1.0f - right.x) * 0.5f)), right.y);
    // Enemies stand at the top of the scene and their bodies never turn: local is world here.
    engine::GameObject* figure = model.Get();
    (figure ? figure->transform() : transform()).SetLocalRotation({0.0f, 0.0f, sinHalf, cosHalf});
}

bool Enemy::PlayerInReach(float radius) const {
    const Player* car = Player::Instance();
    return car && PlayerInReach(*car, transform().position(), car->transform().position(), radius);
}

bool Enemy::PlayerInReach(const Player& player, Vector3 p, Vector3 carAt, float radius) const {
    const float limit = radius + CarReach(player, playerLayerMask);
    if ((Vector2(p) - Vector2(carAt)).sqrMagnitude() > limit * limit) return false;
    return engine::Physics2D::Current().OverlapCircle({p.x, p.y}, radius, playerLayerMask) != nullptr;
}

void Enemy::Attack() {
    if (animator) animator->Play(AttackState, 1, 0.0f);
    StartCoroutine(DoDamage(hitDelay));
}

// The blow lands after the delay if the car is still within reach, whatever the state by then.
engine::Routine Enemy::DoDamage(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (!PlayerIsInDamageRange()) co_return;
    if (Player* player = Player::Instance()) player->TakeDamage(damage, false);
}

bool Enemy::TakeDamage(float _damage, bool _isCrit) {
    if (IsDead() || gameObject()->IsDestroying()) return false;
    ShowDamage(_damage, _isCrit);
    currentHealth = std::max(currentHealth - _damage, 0.0f);
    HealthChanged.Invoke(currentHealth, maxHealth);
    if (!IsDead()) {
        if (HordeSounds* sounds = HordeSounds::Instance()) sounds->Hit(Type, transform().position());
        return false;
    }
    Die();
    return true;
}

// Hits below 1 and hits far from the car show nothing.
void Enemy::ShowDamage(float amount, bool isCrit) const {
    const DamageNumberProvider* provider = DamageNumberProvider::Instance();
    const Player* player = Player::Instance();
    if (!provider || !player || amount < 1.0f) return;
    const Vector3 position = transform().position();
    if (Vector3::Distance(player->transform().position(), position) >= popUpDistance) return;
    provider->Numbers().Spawn(isCrit ? provider->CritDamageNumberPrefab() : provider->DamageNumberPrefab(),
                              position, amount);
}

void Enemy::Kill() {
    TakeDamage(currentHealth, true);
}

void Enemy::InstantKill() {
    if (Type != EnemyType::normal || gameObject()->IsDestroying()) return;
    if (const DamageNumberProvider* provider = DamageNumberProvider::Instance())
        provider->Numbers().Spawn(provider->InstaKillDamageNumberPrefab(), transform().position(),
                                  std::string(InstaKillText));
    Die();
}

void Enemy::Knockback(Vector2 _knockback) {
    if (knockbackResistance == -1.0f || !rb) return;
    rb->AddForce(_knockback * engine::Mathf::Clamp01(1.0f - knockbackResistance));
}

// Effect, drop, the spawner's bookkeeping, then away. Runs once, however many hits arrive in
// the frame the enemy goes.
void Enemy::Die() {
    if (gameObject()->IsDestroying()) return;
    const Vector3 p = transform().position();
    if (HordeSounds* sounds = HordeSounds::Instance()) sounds->Died(Type, p);
    if (explosionVFX)
        engine::Destroy(explosionVFX.Instantiate({p.x, p.y, -2.0f}, Lying()), explosionLifetime);
    if (drop && Type != EnemyType::endBoss) {
        if (engine::GameObject* dropped = drop.Instantiate({p.x, p.y, -0.1f}, Lying()))
            DroppedDropOnDeath.Invoke(*this, *dropped);
    }
    Died.Invoke(*this);
    engine::Destroy(gameObject());
}

} // namespace game
