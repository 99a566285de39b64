/*
 * Keeps a trigger collider sized to its weapon's area and passes hits to
 * WeaponController::HitTarget. Trigger contacts either hit at once or fill collidedObjects, which
 * FixedUpdate walks on each tick. The weapon's attack events restart the zone through Reset and
 * silence it through SwitchOff. Start must find a weapon before anything else works, so the
 * collider stays off from Awake until then.
 */
#include "game/weapons/AreaOfEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameplayOnly.h"
#include "game/stats/StatController.h"
#include "game/stats/StatReading.h"
#include "game/weapons/IDamageable.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

namespace game {

namespace {
// Ticks count as due this close to 0, so float rounding of the 0.02 s steps never costs a step.
constexpr float kTimerSlack = 1e-5f;
} // namespace

float AreaOfEffect::maxSize() const {
    const WeaponController* weapon = weaponController.Get();
    if (!weapon) return 0.0f;
    // Read anew on each call, so changes to the size stat count at once.
    return weapon->WeaponData->AoeRange * StatReading::Percent(weapon->GetStatValue(StatType::SizeModifier));
}

void AreaOfEffect::Awake() {
    triggerCollider = GetComponent<engine::Collider2D>();
    if (engine::Collider2D* trigger = triggerCollider.Get()) trigger->SetEnabled(false);
}

void AreaOfEffect::Start() {
    // A weapon assigned beforehand wins; a zone left by a shell has no weapon among its parents to
    // find.
    if (!weaponController) weaponController = gameObject()->GetComponentInParent<WeaponController>();
    WeaponController* weapon = weaponController.Get();
    if (!weapon || !weapon->WeaponData) return; // inert without a weapon
    weapon->OnAttackStart.Add(this, &AreaOfEffect::Reset);
    weapon->OnAttackStop.Add(this, &AreaOfEffect::SwitchOff);
    // Started by hand as well, since the attack may have begun before this zone was listening.
    Reset();
    GameplayOnly::Follow(this, &AreaOfEffect::Instance_OnGameStateChanged);
    if (StatController* stats = weapon->RunStats()) {
        sizeModifier = stats->GetStatContainer(StatType::SizeModifier);
        sizeModifier->OnValueChanged.Add(this, &AreaOfEffect::OnSizeModifierChanged);
    }
    if (!selfDestruct) return;
    if (impactVfx) impactVfx.Instantiate(transform().position(), transform().rotation());
    // The duration stat is a percentage: a lifetime of 4 s at 150 gives 4 * 150 * 0.01 = 6 s.
    engine::Destroy(gameObject(),
                    weapon->WeaponData->AoeLifetime * weapon->GetStatValue(StatType::Duration) * 0.01f);
}

void AreaOfEffect::OnDestroy() {
    if (WeaponController* weapon = weaponController.Get()) {
        weapon->OnAttackStart.Remove(this, &AreaOfEffect::Reset);
        weapon->OnAttackStop.Remove(this, &AreaOfEffect::SwitchOff);
    }
    GameplayOnly::Unfollow(this, &AreaOfEffect::Instance_OnGameStateChanged);
    // Holding the container by shared pointer keeps it alive until this unhooking; it is null if
    // Start found no run stats.
    if (sizeModifier) sizeModifier->OnValueChanged.Remove(this, &AreaOfEffect::OnSizeModifierChanged);
}

void AreaOfEffect::Reset() {
    // Contacts from the previous attack are dropped so that they are not hit again from memory.
    // The tick cooldown is left as it was, so restarting an attack does not earn an early tick.
    collidedObjects.clear();
    currentLifeTime = 0.0f;
    SetSize(startWithMaxSize ? maxSize() : 0.0f);
    if (engine::Collider2D* trigger = triggerCollider.Get()) trigger->SetEnabled(true);
}

void AreaOfEffect::SwitchOff() {
    if (engine::Collider2D* trigger = triggerCollider.Get()) trigger->SetEnabled(false);
}

// The size is a length for a box, whose width stays as authored, and a radius for a circle.
void AreaOfEffect::SetSize(float s) {
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(triggerCollider.Get()))
        box->SetSize({box->size().x, s});
    else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(triggerCollider.Get()))
        circle->SetRadius(s);
    if (engine::ParticleSystem* vfx = mainVfx.Get()) vfx->transform().SetLocalScale({s, s, s});
    // Shifting by half the length makes a box start at the origin: at size 4 the offset is 2 and
    // the box covers 0 to 4 in y.
    if (hasOffset)
        if (engine::Collider2D* trigger = triggerCollider.Get()) trigger->SetOffset({0.0f, s * 0.5f});
}

void AreaOfEffect::OnSizeModifierChanged(float /*newValue*/, float /*previousValue*/) {
    SetSize(maxSize());
}

void AreaOfEffect::Instance_OnGameStateChanged(GameState state) {
    // Outside gameplay the component is disabled, so growth and ticks wait for play to resume.
    SetEnabled(state == GameState::Gameplay);
}

void AreaOfEffect::FixedUpdate() {
    const engine::Collider2D* trigger = triggerCollider.Get();
    WeaponController* weapon = weaponController.Get();
    if (!trigger || !trigger->enabled() || !weapon) return;
    const float step = engine::Time::fixedDeltaTime;
    currentLifeTime += step;
    attackCooldown -= step;
    // Grows at the projectile speed up to its full size.
    if (!startWithMaxSize)
        SetSize(std::min(maxSize(), currentLifeTime * weapon->WeaponData->BulletSpeed *
                                        weapon->GetStatValue(StatType::ProjectileSpeed) * 0.01f));
    if (attackCooldown > kTimerSlack) return;
    // Adding the interval instead of assigning it carries the overshoot over, so the average rate
    // holds. With an interval of 0.1 and steps of 0.02, the first step ticks at -0.02 and leaves
    // 0.08; the next tick is due four steps later, and from then on every fifth step.
    attackCooldown += weapon->AoeTickInterval();
    // A hit may kill and so shrink the list through the exit contact; walk a copy.
    const std::vector<CollidedObject> inside = collidedObjects;
    for (const CollidedObject& entry : inside)
        Hit(entry);
}

void AreaOfEffect::OnTriggerEnter2D(engine::Collider2D& other) {
    const WeaponController* weapon = weaponController.Get();
    // The mask has one bit per layer: layer 3 tests against 1 << 3 = 8.
    if (!weapon || (weapon->TargetsLayerMask() & (1 << other.gameObject()->layer())) == 0) return;
    auto* damageable = other.gameObject()->GetComponent<IDamageable>();
    if (!damageable) return;
    const CollidedObject entry(other, *damageable);
    // An OnEnter zone hits once per entry and stores nothing, so its ticks find an empty list.
    if (damageMode == DamageMode::OnEnter)
        Hit(entry);
    else
        collidedObjects.push_back(entry);
}

void AreaOfEffect::OnTriggerExit2D(engine::Collider2D& other) {
    // Matches by collider identity; finding nothing is normal, for instance in OnEnter mode or
    // after Reset emptied the list.
    const auto found =
        std::find_if(collidedObjects.begin(), collidedObjects.end(),
                     [&other](const CollidedObject& e) { return e.collision.Get() == &other; });
    if (found != collidedObjects.end()) collidedObjects.erase(found);
}

void AreaOfEffect::Hit(const CollidedObject& entry) {
    const engine::Collider2D* collider = entry.collision.Get();
    // placeholder
    WeaponController* weapon = weaponController.Get();
    // A zombie that died inside is skipped.
    if (!collider || collider->gameObject()->IsDestroying() || !weapon) return;
    const engine::Vector3 at = collider->transform().position();
    const engine::Vector3 origin = transform().position();
    // The direction runs from the zone's centre to the target, so it points outward.
    weapon->HitTarget(*entry.damageable, {at.x - origin.x, at.y - origin.y}, 1.0f);
    // A self-destructing zone already showed its one impact in Start; the others show one on each
    // target hit.
    if (!selfDestruct && impactVfx) impactVfx.Instantiate(at, engine::Quaternion::Euler(-180.0f, 0.0f, 0.0f));
}

} // namespace game
