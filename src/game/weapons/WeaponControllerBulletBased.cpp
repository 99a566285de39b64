/*
 * Turns each shot of the base class's aim-and-fire cycle into projectiles. Shoot runs the base
 * step, refreshes the fan through SetSpreadBehaviour and then calls InstantiateBullet for each
 * projectile, which picks an angle and hands it to SpawnBullet. The fan and the muzzle handling
 * are virtual, so a derived gun can change either and keep this sequence.
 */
#include "game/weapons/WeaponControllerBulletBased.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponControllerBulletBased::FixedUpdate() {
    TargetingAttackCycle();
}

void WeaponControllerBulletBased::SetSpreadBehaviour() {
    const float spread = WeaponData->BulletSpreadHorizontal;
    if (spread <= 0.0f) return;
    // BurstCount takes precedence over BurstCycles. With a spread of 30 and a BurstCount of 4, the
    // fan has 4 places, 30 / 3 = 10 degrees apart.
    if (WeaponData->BurstCount > 1)
        spreadCounter = WeaponData->BurstCount;
    else if (WeaponData->BurstCycles > 1)
        spreadCounter = WeaponData->BurstCycles;
    // A fan of n places covers exactly the spread.
    burstAngle = spread / static_cast<float>(spreadCounter - 1);
}

void WeaponControllerBulletBased::Shoot(int burstIndex) {
    WeaponController::Shoot(burstIndex);
    SetSpreadBehaviour();
    if (WeaponData->BurstCount < 2) {
        // Single shots sweep across the fan by their burst index.
        if (WeaponData->BulletSpreadHorizontal > 0.0f)
            InstantiateBullet(burstAngle, static_cast<float>(burstIndex));
        else
            InstantiateBullet(0.0f, 0.0f);
        return;
    }
    for (int place = 0; place < spreadCounter; ++place)
        InstantiateBullet(burstAngle, static_cast<float>(place));
}

float WeaponControllerBulletBased::SpreadAngle(float bulletSpreadAngle, float bulletSpreadMultiplier) const {
    if (WeaponData->BulletSpreadIsRandom)
        return engine::Random::Range(0.0f, WeaponData->BulletSpreadHorizontal);
    return bulletSpreadAngle * bulletSpreadMultiplier;
}

void WeaponControllerBulletBased::InstantiateBullet(float bulletSpreadAngle, float bulletSpreadMultiplier) {
    const float angle = SpreadAngle(bulletSpreadAngle, bulletSpreadMultiplier);
    // Taking off half the spread centres the fan on the muzzle: with a spread of 30 and steps of
    // 10, places 0 to 3 leave at -15, -5, 5 and 15 degrees.
    SpawnBullet(*muzzle, angle - WeaponData->BulletSpreadHorizontal / 2.0f);
    if (engine::ParticleSystem* flash = muzzleFlash.Get()) flash->Play(true);
}

Bullet* WeaponControllerBulletBased::SpawnBullet(const engine::Transform& from, float angle) {
    const engine::Quaternion turned =
        from.rotation() * engine::Quaternion::AngleAxis(angle, engine::Vector3::up());
    engine::GameObject* shot = bulletPrefab.Instantiate(from.position(), turned);
    Bullet* bullet = shot->GetComponent<Bullet>();
    // A template without a Bullet still spawns its object, but the caller gets null.
    if (bullet) bullet->Controller = this;
    return bullet;
}

} // namespace game
