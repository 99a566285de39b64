/*
 * Runs one weapon from its record and the run's stats: it aims, times attacks and bursts, and
 * settles the damage of hits. TargetingAttackCycle finds and turns to a target and, once the
 * cooldown is out, calls PrepareAttack, which reaches StartAttack directly or through a delayed
 * coroutine. StartAttack loads currentBurstCycle, and StepBurst works it off through Shoot. Hits
 * return separately through HitTarget, as from a side-gun split. WeaponData must be set before
 * Start.
 */
#include "game/weapons/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameController.h"
#include "game/core/GameplayOnly.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/stats/StatController.h"
#include "game/stats/StatReading.h"
#include "game/weapons/IDamageable.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kStep = engine::Time::fixedDeltaTime;
// Timers count as run out this close to 0, so float rounding of the 0.02 s steps never costs a
// whole step (a 0.1 s burst interval is five steps, not six).
constexpr float kTimerSlack = 1e-5f;

// A chance in percent against a roll from 0 to 100; a chance of 0 or less never comes up.
bool Rolls(float chancePercent) {
    // Without the first test a roll of exactly 0 would pass for a chance of 0. A chance of 100
    // passes on every roll.
    return chancePercent > 0.0f && engine::Random::Range(0.0f, 100.0f) <= chancePercent;
}

float LevelClock() {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    return spawner ? spawner->Timer() : 0.0f;
}

} // namespace

// An object already being destroyed counts as no target, so the attack cycle looks for a new one
// instead of aiming at it.
engine::GameObject* WeaponController::Target() const {
    engine::GameObject* point = target.Get();
    return point && !point->IsDestroying() ? point : nullptr;
}

// Stats set on the weapon win over those of the running game. With neither, the result is null and
// GetStatValue reads 0.
StatController* WeaponController::RunStats() const {
    if (runStats) return runStats;
    GameController* run = GameController::Instance();
    return run ? &run->StatController() : nullptr;
}

float WeaponController::GetStatValue(StatType type) const {
    const StatController* stats = RunStats();
    return stats ? stats->GetStatValue(type) : 0.0f;
}

// The flat bonus is scaled by the authored interval, so slow weapons gain more per hit: a Damage
// stat of 10 adds 20 at 2 s and 5 at 0.5 s. A weapon with an interval of 0 gains nothing from it.
float WeaponController::damage() const {
    const float flat = WeaponData->Damage + GetStatValue(StatType::Damage) * WeaponData->FireInterval;
    return flat * StatReading::Percent(GetStatValue(StatType::DamageModifier));
}

// Builds on damage(), so the general modifier is already applied and the boss modifier multiplies
// on top of it.
float WeaponController::bossDamage() const {
    const float flat = damage() + GetStatValue(StatType::BossDamage) * WeaponData->FireInterval;
    return flat * StatReading::Percent(GetStatValue(StatType::BossDamageModifier));
}

float WeaponController::attackInterval() const {
    return StatReading::DividedByPercent(WeaponData->FireInterval,
                                         GetStatValue(StatType::AttackSpeedModifier));
}

// Zero is returned untouched because StepBurst compares with exactly 0 to choose firing the whole
// burst in one step.
float WeaponController::burstInterval() const {
    if (WeaponData->BurstInterval == 0.0f) return 0.0f;
    return StatReading::DividedByPercent(WeaponData->BurstInterval,
                                         GetStatValue(StatType::AttackSpeedModifier));
}

float WeaponController::AoeTickInterval() const {
    return StatReading::DividedByPercent(WeaponData->AoeTickRate,
                                         GetStatValue(StatType::AttackSpeedModifier));
}

float WeaponController::criticalChance() const {
    return WeaponData->CriticalChance + GetStatValue(StatType::CritChance);
}

float WeaponController::criticalDamage(float base) const {
    const float flat = GetStatValue(StatType::CritDamage) * WeaponData->FireInterval + base;
    return flat * (WeaponData->CritDamageModifier + GetStatValue(StatType::CritDamageModifier)) / 100.0f;
}

float WeaponController::instaKillChance() const {
    return GetStatValue(StatType::InstaKillChance);
}

void WeaponController::HitTarget(IDamageable& hit, Vector2 direction, float damageModifier) {
    // Null for a target that is not an enemy, which then takes plain damage and cannot be killed
    // instantly.
    auto* enemy = dynamic_cast<Enemy*>(&hit);
    // The roll is made for every target; only ordinary zombies fall to it.
    if (Rolls(instaKillChance()) && enemy && !IsBoss(enemy->Type)) {
        // Returns before the damage totals, so an instant kill adds nothing to them here.
        enemy->InstantKill();
        return;
    }
    float base = enemy && IsBoss(enemy->Type) ? bossDamage() : damage();
    // Read before TakeDamage changes it. Dealing 50 to a target with 30 health left adds 50 to
    // totalLifetimeDamage but 30 to effectiveDamage.
    const float healthBefore = hit.CurrentHealth();
    const bool critical = Rolls(criticalChance());
    if (critical) base = criticalDamage(base);
    const float dealt = base * damageModifier;
    hit.TakeDamage(dealt, critical);
    totalLifetimeDamage += dealt;
    effectiveDamage += std::min(dealt, healthBefore);
    hit.Knockback(direction.normalized() * WeaponData->Knockback);
}

void WeaponController::Start() {
    if (!WeaponData) {
        // Only the equip step makes weapons, and it always hands over the record.
        engine::Log::Error("WeaponController: Started without its weapon record!");
        // Returning before the subscription below also keeps the game-state handler from enabling
        // the weapon again.
        SetEnabled(false);
        return;
    }
    audioSource = GetComponent<engine::AudioSource>();
    // StepBurst counts this down while a burst has shots left, so the first burst waits one
    // interval before firing, while later ones begin at once.
    burstCooldown += burstInterval();
    // The handler pauses and resumes audioSource, so that has to be fetched before subscribing.
    GameplayOnly::Follow(this, &WeaponController::Instance_OnGameStateChanged, GameplayOnly::CatchUp::Always);
    equipTime = LevelClock();
}

void WeaponController::OnDestroy() {
    GameplayOnly::Unfollow(this, &WeaponController::Instance_OnGameStateChanged);
}

void WeaponController::Instance_OnGameStateChanged(GameState state) {
    const bool running = state == GameState::Gameplay;
    SetEnabled(running);
    if (engine::AudioSource* sound = audioSource.Get()) {
        if (running)
            sound->UnPause();
        else
            sound->Pause();
    }
}

// Plays one clip at random. An empty list leaves no valid index and is turned away first; the pick
// relies on the integer Range leaving out its upper end, so three clips give 0 to 2.
void WeaponController::PlayOneShot(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* sound = audioSource.Get();
    if (!sound || clips.empty()) return;
    sound->PlayOneShot(
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void WeaponController::PrepareAttack() {
    if (prewarmDuration <= 0.0f) {
        StartAttack();
        return;
    }
    // The cooldown was charged before this call, so the wind-up runs inside the attack interval
    // and does not lengthen it.
    StartCoroutine(DelayAttack(prewarmDuration));
    PlayOneShot(WeaponData->PreAttackingSounds);
    if (engine::ParticleSystem* vfx = prewarmVfx.Get()) vfx->Play(true);
}

engine::Routine WeaponController::DelayAttack(float delay) {
    co_await engine::WaitForSeconds{delay};
    // A wind-up that ends during a pause waits for play to resume.
    while (!GameplayOnly::Running())
        co_await engine::NextFrame{};
    StartAttack();
}

void WeaponController::StartAttack() {
    OnAttackStart.Invoke();
    isAttacking = true;
    PlayOneShot(WeaponData->AttackingSounds);
    currentBurstCycle = WeaponData->BurstCycles;
}

void WeaponController::Shoot(int /*burstIndex*/) {
    OnShoot.Invoke();
    PlayOneShot(WeaponData->ShootingSounds);
}

// Listeners run while isAttacking is still true, just as those of OnAttackStart run before it is
// set.
void WeaponController::StopAttack() {
    OnAttackStop.Invoke();
    isAttacking = false;
    if (engine::AudioSource* sound = audioSource.Get()) sound->SetLoop(false);
}

// Measures from the weapon to the position of each collider within Range. The result is the object
// of the nearest enemy's attack point, not the enemy itself, or null when none is found.
engine::GameObject* WeaponController::GetClosestTarget() const {
    const Vector3 at = transform().position();
    const Vector2 centre{at.x, at.y};
    const auto found =
        engine::Physics2D::Current().OverlapCircleAll(centre, WeaponData->Range, targetsLayerMask);
    const Enemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Collider2D* collider : found) {
        const Enemy* enemy = collider->gameObject()->GetComponent<Enemy>();
        if (!enemy) continue;
        const Vector3 p = collider->transform().position();
        const float distance = Vector2::Distance(centre, {p.x, p.y});
        // Ties keep the earlier one.
        if (!nearest || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->IncomingAttackPoint().gameObject() : nullptr;
}

void WeaponController::Rotate(const engine::Transform& targetPoint) {
    const Vector3 d = (targetPoint.position() - transform().position()).normalized();
    const Vector3 f = transform().forward();
    const float angle = Vector2::Angle({d.x, d.y}, {f.x, f.y});
    // The sign of the cross product of facing and direction: positive means the target lies
    // counter-clockwise.
    const float sign = d.y * f.x - d.x * f.y >= 0.0f ? 1.0f : -1.0f;
    degreesGapToTargetRotation = sign * angle;
    // At a speed of 500 one step turns at most 10 degrees, so a target 90 degrees away leaves a
    // gap of 80, which the alignment test reads in the same step.
    const float step = engine::Mathf::Sign(degreesGapToTargetRotation) *
                       std::min(std::fabs(degreesGapToTargetRotation), WeaponData->RotationSpeed * kStep);
    transform().SetRotation(engine::Quaternion::AngleAxis(step, Vector3::forward()) * transform().rotation());
    degreesGapToTargetRotation -= step;
}

// The ProjectileSpeed stat works as a percentage: speed 500 turns 10 degrees a step at 100 and 15
// at 150. At 0, as without run stats, the weapon stands still.
void WeaponController::RotateContinously() {
    const float degrees = kStep * WeaponData->RotationSpeed * GetStatValue(StatType::ProjectileSpeed) * 0.01f;
    transform().SetRotation(engine::Quaternion::AngleAxis(degrees, Vector3::forward()) *
                            transform().rotation());
}

// Each call takes one fixed step off the timers, so it must run once per physics step. The early
// return for a wrecked car freezes the cooldown and any burst as well.
void WeaponController::TargetingAttackCycle() {
    // A wrecked car's guns fall silent.
    if (const Player* player = Player::Instance(); player && !player->IsAliveInRun()) return;
    if (attackCooldown > 0.0f) attackCooldown -= kStep;
    if (requiresTarget) {
        engine::GameObject* current = Target();
        // New targets are sought within Range but held up to Range times the modifier. With 30 and
        // 1.2, a target is kept until it passes 36, which avoids swapping at the rim.
        if (!current || Vector3::Distance(transform().position(), current->transform().position()) >
                            WeaponData->Range * targetLosingRangeModifier) {
            target = GetClosestTarget();
            current = Target();
        }
        if (current && (!lockRotationDuringAttack || currentBurstCycle <= 0)) Rotate(current->transform());
    } else if (WeaponData->RotationSpeed > 0.0f) {
        RotateContinously();
    }
    if (stopAttackOnMissingTarget && isAttacking && !HasTarget()) StopAttack();
    if (attackCooldown <= kTimerSlack) {
        const bool aligned = HasTarget() && std::fabs(degreesGapToTargetRotation) <= rotationAttackTolerance;
        if (aligned || !requiresTarget) {
            // Adding keeps the remainder, so steps of 0.02 s still average out: an interval of
            // 0.05 s fires after three steps, then after two. Plain assignment would make it three
            // each time.
            attackCooldown += attackInterval();
            PrepareAttack();
        } else {
            // Held ready: the weapon fires in the first step it is aligned.
            attackCooldown = 0.0f;
        }
    }
    // Comes after PrepareAttack, so an attack without a wind-up can fire its first shot in this
    // same step.
    if (currentBurstCycle >= 1) StepBurst();
}

void WeaponController::StepBurst() {
    const float interval = burstInterval();
    if (interval == 0.0f) {
        // Three cycles pass 2, 1 and 0 to Shoot and leave the counter at -1, which the other tests
        // read as no burst until StartAttack loads it again.
        while (currentBurstCycle-- > 0)
            Shoot(currentBurstCycle);
        StopAttack();
        target = GetClosestTarget();
        return;
    }
    if (burstCooldown <= kTimerSlack) {
        Shoot(currentBurstCycle);
        --currentBurstCycle;
        // After the last shot the next attack's first shot comes at once.
        if (currentBurstCycle > 0) burstCooldown += interval;
    }
    // Also runs in the step that fired: an interval of 0.1 s drops to 0.08 at once and reaches 0
    // four steps later, so shots come five steps apart.
    if (burstCooldown > kTimerSlack) burstCooldown -= kStep;
}

} // namespace game
