/*
 * Runs the car's health, experience, ramming and weapon mounting. Health changes pass through
 * SetCurrentHealth, which clamps them and announces real changes; a hit that empties it leads
 * through Die to Run, which halts the car. FixedUpdate samples the car's motion from its
 * positions, and a collision feeds that sample to ComputeCrash before damage goes to the car and
 * then the enemy. Game state changes also end in Run, where isAlive has the last word, so Die and
 * Revive set that flag before calling it.
 */
#include "game/player/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameController.h"
#include "game/core/GameplayOnly.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/HordeSounds.h"
#include "game/player/NimboVehicleControllerArcade.h"
#include "game/player/SkidMark.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/StatReading.h"
#include "game/weapons/DamageNumberProvider.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <algorithm>

namespace game {

namespace {

// With no event manager present the event is dropped.
void TrackEvent(const char* name) {
    if (auto* events = Nimbo::NimboEventManager::Instance()) events->TrackInGameEvent(name);
}

// Puts a fresh smoke under a skid mark in place of the one there.
void ReplaceSmoke(SkidMark* mark, engine::Ref<engine::ParticleSystem>& smoke, const engine::Template& type) {
    // The old smoke goes first and the reference is cleared, so a missing mark or a failed
    // instantiation leaves it empty rather than pointing at a destroyed object.
    if (smoke) engine::Destroy(smoke->gameObject());
    smoke = nullptr;
    if (!mark) return;
    engine::GameObject* made = type.Instantiate(&mark->transform());
    if (made) smoke = made->GetComponentInChildren<engine::ParticleSystem>();
}

} // namespace

void Player::Awake() {
    if (!Claim(this, Duplicate::RemoveComponent)) return;
    // An authored reference wins; the lookup on the car's own object is the fallback.
    if (!VehicleController) VehicleController = GetComponent<NimboVehicleControllerArcade>();
    rigidbody = GetComponent<engine::Rigidbody2D>();
}

void Player::Start() {
    GameplayOnly::Follow(this, &Player::Instance_OnGameStateChanged);
    // Health begins at 0, so a positive maximum counts as a change and gives HealthChanged
    // listeners their first reading.
    SetCurrentHealth(MaxHealth());
    if (auto* controller = GameController::Instance()) {
        // The container is held by shared pointer, so OnDestroy can still unsubscribe if the
        // controller has gone by then.
        maxHealthModifier = controller->StatController().GetStatContainer(StatType::MaxHealthModifier);
        maxHealthModifier->OnValueChanged.Add(this, &Player::OnMaxHealthModifierChanged);
    }
    if (auto* level = LevelDataHolder::Instance()) {
        // Both factors are scaled in place, and enemy damage uses their product. With a multiplier
        // of 2 that product goes from 0.8 * 40 = 32 to 1.6 * 80 = 128, while the car's own damage
        // just doubles.
        crashDamageToEnemyMultiplier *= level->LevelDifficultyMultiplier();
        crashDamageBaseValue *= level->LevelDifficultyMultiplier();
    }
    // Sample from where the car was placed, so the first step is not a jump from the origin.
    lastPosition = transform().position();
}

void Player::OnDestroy() {
    GameplayOnly::Unfollow(this, &Player::Instance_OnGameStateChanged);
    if (maxHealthModifier)
        maxHealthModifier->OnValueChanged.Remove(this, &Player::OnMaxHealthModifierChanged);
    Release(this);
}

// The run's sums come from the level's run controller.
float Player::GetStatValue(StatType type) const {
    // Without a controller each stat reads 0, which makes MaxHealth 0 and clamps health to 0.
    const GameController* controller = GameController::Instance();
    return controller ? controller->GetStatValue(type) : 0.0f;
}

float Player::MaxHealth() const {
    return GetStatValue(StatType::MaxHealth) *
           StatReading::Percent(GetStatValue(StatType::MaxHealthModifier));
}

float Player::SpeedModificator() const {
    return GetStatValue(StatType::MovementSpeedModifier);
}

// Picks the first child, so child order matters; a car without children has no centre and shows no
// pop-ups.
engine::Transform* Player::Center() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

// An unchanged value returns before the event, so healing at full health raises no HealthChanged.
void Player::SetCurrentHealth(float value) {
    float maxHealth = MaxHealth();
    value = engine::Mathf::Clamp(value, 0.0f, maxHealth);
    if (value == currentHealth) return;
    currentHealth = value;
    HealthChanged.Invoke(currentHealth, maxHealth);
}

void Player::OnMaxHealthModifierChanged(float newValue, float previousValue) {
    SetCurrentHealth(StatReading::KeepFraction(currentHealth, previousValue, newValue));
}

// The look is a pointer to a provider getter, called only once the provider is known to exist. The
// centre serves as both the starting point and the transform to follow.
template <class Shown> void Player::PopUp(PopUpLook look, const Shown& shown) const {
    DamageNumberProvider* provider = DamageNumberProvider::Instance();
    engine::Transform* centre = Center();
    if (provider && centre)
        provider->Numbers().Spawn((provider->*look)(), centre->position(), shown, *centre);
}

// Returns true only when this hit kills; ignored and survived hits both give false. The pop-up and
// DamageReceived carry the full damage: 30 against 10 health reports 30 although just 10 is lost.
bool Player::TakeDamage(float _damage, bool /*_isCrit*/) {
    if (!isAlive || !isVulnerable) return false;
    PopUp(&DamageNumberProvider::DamageReceivedDamageNumberPrefab, _damage);
    SetCurrentHealth(std::max(currentHealth - _damage, 0.0f));
    DamageReceived.Invoke(_damage);
    // Health is read again after the listeners have run, so one that heals the car here prevents
    // the death.
    if (currentHealth > 0.0f) return false;
    Die();
    return true;
}

void Player::Die() {
    TrackEvent(PlayerDiedEvent);
    // Cleared before Run, which would otherwise keep the car going during gameplay. Died comes
    // last, so its listeners find the car already stopped.
    isAlive = false;
    Run(GameplayOnly::Running());
    Died.Invoke(*this);
}

// The flag is set first so that Run can restart the car; outside gameplay it stays halted until
// the state changes.
void Player::Revive() {
    isAlive = true;
    SetCurrentHealth(MaxHealth());
    Run(GameplayOnly::Running());
}

void Player::HealTotal(float amount) {
    // Limited to the missing health so the pop-up shows the real gain: 25 healed at 90 of 100
    // shows 10.
    float limited = std::min(amount, MaxHealth() - currentHealth);
    PopUp(&DamageNumberProvider::HealDamageNumberPrefab, limited);
    SetCurrentHealth(currentHealth + limited);
    PlayHealUp();
}

// The percentage is of maximum health, not current: 15 with a maximum of 200 adds 30.
// SetCurrentHealth cuts off the excess.
void Player::HealPercentage(float percentage) {
    SetCurrentHealth(currentHealth + MaxHealth() / 100.0f * percentage);
    PlayHealUp();
}

void Player::PlayHealUp() {
    if (healUpVfx) healUpVfx->Play();
    if (healUpSfx) healUpSfx->Play();
}

// Thresholds are running totals. Level 1 after a threshold of 10 gives 10 + 10 + 10 * 1.3 *
// 0.9997, about 33; level 2 then gives 30 + 33 * 1.3 * 0.9994, about 72.9.
float Player::NextThreshold(int level, float previousThreshold) {
    float l = static_cast<float>(level);
    return nextLevelExpIncreaseModifier * l + nextLevelExpIncrease +
           previousThreshold * levelExpThresholdIncreaseMultiplier *
               (1.0f - nextLevelExpMultiplyerReductionModifier * l);
}

void Player::AddExp(float amount) {
    if (expOrbCollectedCount == 0) TrackEvent(ExpOrbFirstTimeCollectedEvent);
    ++expOrbCollectedCount;
    currentExperience += StatReading::Percent(GetStatValue(StatType::ExpGainModifier)) * amount;
    // One call grants at most one level, and experience is not reset. Gaining 40 from zero reaches
    // level 1 with the threshold at about 33; level 2 follows on the next AddExp.
    if (currentExperience >= nextLevelExpThreshold) LevelUpOnce();
    ExpChanged.Invoke(currentExperience);
}

void Player::LevelUpOnce() {
    ++currentLevel;
    // Needs the level already raised and the old threshold still in place, as both feed the
    // formula.
    nextLevelExpThreshold = NextThreshold(currentLevel, nextLevelExpThreshold);
    if (levelUpVfx) levelUpVfx->Play();
    if (levelUpSfx) levelUpSfx->Play();
    PopUp(&DamageNumberProvider::LevelUpDamageNumberPrefab, std::string(LevelUpText));
    LevelUp.Invoke(currentLevel, currentExperience);
}

void Player::FixedUpdate() {
    engine::Vector3 position = transform().position();
    // Must be taken before lastPosition is overwritten, or each step would measure zero.
    velocity = position - lastPosition;
    lastPosition = position;
    totalDistance += velocity.magnitude();
}

Player::Crash Player::ComputeCrash(engine::Vector3 d, engine::Vector3 v, float jitterDegrees,
                                   float damageBase, float toEnemyMultiplier, float forceBase) {
    float angle = engine::Mathf::Clamp(engine::Vector3::Angle(d, v), 0.0f, 90.0f);
    float speed = v.magnitude();
    // The constant is 1/90, turning the angle into a factor from 1 head-on to 0 at 90 degrees or
    // more; 45 degrees gives a half. Head-on at 0.2 units per step with the default values, impact
    // is 0.2: the enemy takes 0.2 * 40 * 0.8 = 6.4 and a push of 200, the car 0.2 * 0.8 * 0.2 =
    // 0.032. The car's share grows with the square of speed.
    float impact = (90.0f - angle) * 0.011111111f * speed;
    engine::Vector3 direction =
        engine::Quaternion::AngleAxis(jitterDegrees, engine::Vector3::forward()) * d.normalized();
    Crash crash;
    crash.playerDamage = impact * damageBase * speed;
    crash.enemyDamage = impact * toEnemyMultiplier * damageBase;
    crash.knockback = engine::Vector2(direction) * (impact * forceBase);
    return crash;
}

void Player::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Only enemies and the car take damage; anything damageable the car hits is an enemy.
    auto* enemy = other->GetComponent<IDamageable>();
    if (!enemy || enemy == this) return;
    CrashInto(*enemy, other->transform().position());
}

void Player::CrashInto(IDamageable& enemy, engine::Vector3 enemyPosition) {
    // The reference lets the checks below notice that the enemy was destroyed along the way.
    engine::Ref<IDamageable> target(&enemy);
    Crash crash =
        ComputeCrash(enemyPosition - transform().position(), velocity, engine::Random::Range(-20.0f, 20.0f),
                     crashDamageBaseValue, crashDamageToEnemyMultiplier, crashForceBaseValue);
    if (HordeSounds* sounds = HordeSounds::Instance()) sounds->Crash(enemyPosition);
    TakeDamage(crash.playerDamage, false);
    // The car's death may end the run inside TakeDamage; the enemy may be gone by then.
    if (!target) return;
    target->TakeDamage(crash.enemyDamage, false);
    // Checked once more because the enemy's own TakeDamage may have destroyed it.
    if (target) target->Knockback(crash.knockback);
}

bool Player::EquipWeapon(const Weapon& weapon) {
    // The first free mount of the matching type wins, in list order. The search precedes
    // instantiation, so a full car creates nothing.
    auto free =
        std::find_if(WeaponSlots.begin(), WeaponSlots.end(), [&](const engine::Ref<WeaponSlot>& slot) {
            return slot && slot->SlotType() == weapon.SlotType && !slot->EquippedWeapon();
        });
    if (free == WeaponSlots.end()) return false;
    WeaponSlot& slot = **free;
    engine::GameObject* created =
        weapon.Model.Instantiate(slot.transform().position(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* controller = created ? created->GetComponent<WeaponController>() : nullptr;
    if (!controller) {
        engine::Log::Warning("Player: Weapon template " + weapon.Model.name() + " has no weapon controller!");
        engine::Destroy(created);
        return false;
    }
    // Stores the address, so the Weapon must outlive this controller. Data and slot are filled in
    // before the event, so listeners receive a complete weapon.
    controller->WeaponData = &weapon;
    controller->WeaponSlot = &slot;
    slot.SetEquippedWeapon(controller);
    OnWeaponEquipped.Invoke(*controller);
    return true;
}

void Player::SetTireSmokeType(const engine::Template& smoke) {
    NimboVehicleControllerArcade* driving = VehicleController.Get();
    if (!driving) return;
    ReplaceSmoke(driving->SkidMarkLeft(), driving->SkidSmokeLeft, smoke);
    ReplaceSmoke(driving->SkidMarkRight(), driving->SkidSmokeRight, smoke);
}

void Player::Instance_OnGameStateChanged(GameState state) {
    Run(state == GameState::Gameplay);
}

// A wrecked car stays still and out of reach whatever the state, until it is revived.
void Player::Run(bool gameplay) {
    gameplay = gameplay && isAlive;
    SetEnabled(gameplay);
    if (rigidbody) rigidbody->SetSimulated(gameplay);
    // Effects are paused rather than stopped, since their playback time decides below whether they
    // resume.
    if (!gameplay) {
        if (levelUpVfx) levelUpVfx->Pause();
        if (healUpVfx) healUpVfx->Pause();
        if (levelUpSfx) levelUpSfx->Pause();
        if (healUpSfx) healUpSfx->Pause();
        return;
    }
    // An effect resumes only if it had started.
    if (levelUpVfx && levelUpVfx->time() > 0.0f) levelUpVfx->Play();
    if (healUpVfx && healUpVfx->time() > 0.0f) healUpVfx->Play();
    if (levelUpSfx) levelUpSfx->UnPause();
    if (healUpSfx) healUpSfx->UnPause();
}

} // namespace game
