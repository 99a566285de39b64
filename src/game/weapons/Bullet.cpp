/*
 * Flies a projectile for its weapon and turns enemy contacts into hits. The spawner of the
 * projectile must set Controller before Start, because FirstRun takes speed, lifetime, size and
 * piercing from it. Contacts that come before Start wait in touchedBeforeStart and are replayed
 * once those values are known. HitEnemy then counts pierced enemies until the projectile is spent,
 * while FixedUpdate ends it by age and game state changes freeze and resume it.
 */
#include "game/weapons/Bullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayOnly.h"
#include "game/enemies/Enemy.h"
#include "game/stats/StatController.h"
#include "game/stats/StatReading.h"
#include "game/weapons/AreaOfEffect.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;

float Bullet::GetStatValue(StatType type) const {
    const WeaponController* weapon = Controller.Get();
    // Reads as 0 without a weapon.
    return weapon ? weapon->GetStatValue(type) : 0.0f;
}

float Bullet::size() const {
    const WeaponController* weapon = Controller.Get();
    const float base = weapon ? weapon->WeaponData->BulletSize : 1.0f;
    return base * StatReading::Percent(GetStatValue(StatType::SizeModifier));
}

void Bullet::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    audioSource = GetComponent<engine::AudioSource>();
}

void Bullet::Start() {
    // Virtual, so a subclass can adjust its limits here before the early contacts are played back.
    FirstRun();
    started = true;
    HitEarlyContacts();
}

void Bullet::FirstRun() {
    WeaponController* weapon = Controller.Get();
    if (!weapon) {
        engine::Log::Error("Bullet: Started without its weapon!");
        engine::Destroy(gameObject());
        return;
    }
    const Weapon& record = *weapon->WeaponData;
    Launch();
    if (isChild && weapon->Muzzle()) transform().SetParent(weapon->Muzzle());
    // A lifetime of 0 in the record means the projectile does not age; without this flag it would
    // be destroyed on its first step.
    expires = record.BulletLifetime != 0.0f;
    // The duration stat is a percentage: 2 s at 150 gives 3 s.
    lifetime = record.BulletLifetime * GetStatValue(StatType::Duration) * 0.01f;
    GameplayOnly::Follow(this, &Bullet::Instance_OnGameStateChanged);
    if (StatController* stats = weapon->RunStats()) {
        sizeModifier = stats->GetStatContainer(StatType::SizeModifier);
        sizeModifier->OnValueChanged.Add(this, &Bullet::OnSizeModifierChanged);
    }
    if (spawnOnGround) {
        Vector3 p = transform().position();
        transform().SetPosition({p.x, p.y, 0.0f});
    }
    ApplySize();
    piercingLimit = record.Piercing;
}

void Bullet::HitEarlyContacts() {
    // The destroy check is repeated for each contact, because an earlier one may have used up the
    // projectile.
    for (const auto& touched : touchedBeforeStart)
        if (engine::Collider2D* collider = touched.Get(); collider && !gameObject()->IsDestroying())
            HitEnemy(*collider);
    touchedBeforeStart.clear();
}

void Bullet::OnDestroy() {
    GameplayOnly::Unfollow(this, &Bullet::Instance_OnGameStateChanged);
    // Null when FirstRun found no weapon or no run stats.
    if (sizeModifier) sizeModifier->OnValueChanged.Remove(this, &Bullet::OnSizeModifierChanged);
}

Vector2 Bullet::Forward2D() const {
    const Vector3 f = transform().forward();
    return {f.x, f.y};
}

void Bullet::Launch() {
    engine::Rigidbody2D* body = rb.Get();
    const WeaponController* weapon = Controller.Get();
    if (!body || !weapon) return;
    // The speed stat is a percentage as well: 500 at 120 gives a strength of 600.
    const float strength = weapon->WeaponData->BulletSpeed * GetStatValue(StatType::ProjectileSpeed) * 0.01f;
    body->AddForce(Forward2D() * strength);
}

// In degrees from the +x axis, counter-clockwise positive, within -180 to 180.
float Bullet::Heading() const {
    const Vector2 f = Forward2D();
    return std::atan2(f.y, f.x) * engine::Mathf::Rad2Deg;
}

void Bullet::TurnHeading(float degrees) {
    // The turn is multiplied on the left, so it goes around the world's z axis whatever way the
    // projectile is tilted.
    transform().SetRotation(engine::Quaternion::AngleAxis(degrees, Vector3::forward()) *
                            transform().rotation());
}

void Bullet::ApplySize() {
    const float s = size();
    transform().SetLocalScale({s, s, s});
}

void Bullet::OnSizeModifierChanged(float /*newValue*/, float /*previousValue*/) {
    ApplySize();
}

void Bullet::Instance_OnGameStateChanged(GameState state) {
    const bool running = state == GameState::Gameplay;
    SetEnabled(running);
    // Taking the body out of the simulation stops its movement while play is halted, which
    // disabling this component would not do by itself.
    if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(running);
    if (engine::AudioSource* sound = audioSource.Get()) {
        if (running)
            sound->UnPause();
        else
            sound->Pause();
    }
    for (const auto& effect : particleSystems) {
        if (engine::ParticleSystem* vfx = effect.Get()) {
            if (running)
                vfx->Play(true);
            else
                vfx->Pause(true);
        }
    }
    // Every return to play pushes the projectile once more.
    if (running) Launch();
}

void Bullet::FixedUpdate() {
    if (!expires) return;
    lifetime -= engine::Time::fixedDeltaTime;
    if (lifetime <= 0.0f) engine::Destroy(gameObject());
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (gameObject()->IsDestroying() || !other.gameObject()->CompareTag(GameTags::Enemy)) return;
    // Before Start the piercing limit is not yet read, so a hit now would be counted against the
    // wrong value.
    if (started)
        HitEnemy(other);
    else
        touchedBeforeStart.emplace_back(&other);
}

Enemy* Bullet::EnemyOn(const engine::Collider2D& collider) {
    engine::GameObject* object = collider.gameObject();
    // An enemy already being destroyed yields null, so it takes no hit and uses up no piercing.
    return object->IsDestroying() ? nullptr : object->GetComponent<Enemy>();
}

void Bullet::SpawnImpact() const {
    if (impactVfx) impactVfx.Instantiate(transform().position(), transform().rotation());
}

void Bullet::HitEnemy(engine::Collider2D& enemyCollider) {
    Enemy* enemy = EnemyOn(enemyCollider);
    WeaponController* weapon = Controller.Get();
    if (!enemy || !weapon) return;
    // With an area prefab the contact itself deals no damage; that is left to the zone spawned
    // below.
    if (!aoe) weapon->HitTarget(*enemy, Forward2D(), 1.0f);
    SpawnImpact();
    // A limit of -1 pierces without end, so such a projectile never reaches the code that leaves a
    // zone.
    if (piercingLimit == -1) return;
    ++pierceCount;
    // With a limit of 2, the first and second enemies leave the count at 1 and 2 and the
    // projectile flies on; the third makes it 3 and ends it. A limit of 0 ends it on the first.
    if (piercingLimit >= pierceCount) return;
    if (aoe) {
        engine::GameObject* area = aoe.Instantiate(transform().position(), transform().rotation());
        // Handed over directly because the zone is not created under the weapon, where its own
        // parent search could find it.
        if (auto* zone = area->GetComponent<AreaOfEffect>()) zone->weaponController = weapon;
    }
    engine::Destroy(gameObject());
}

} // namespace game
