#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/WeaponController.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class Bullet;

// A gun: runs the aim-and-fire cycle every physics step and turns each shot into one projectile
// or a fan of projectiles.
class WeaponControllerBulletBased : public WeaponController {
public:
    // Authored.
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    float burstAngle = 0.0f; // angle between neighbouring places of the fan
    int spreadCounter = 1;   // places in the fan

    int IncreasePiercedObjectsCount() { return ++piercedObjectsCount; }
    void ResetPiercedObjectsCount() { piercedObjectsCount = 0; }

    void FixedUpdate() override;

protected:
    virtual void SetSpreadBehaviour();
    virtual void InstantiateBullet(float bulletSpreadAngle, float bulletSpreadMultiplier);
    void Shoot(int burstIndex) override;

    // Where in the fan a projectile leaves: a random place, or its place by the multiplier.
    float SpreadAngle(float bulletSpreadAngle, float bulletSpreadMultiplier) const;
    // A projectile at the muzzle, turned about the muzzle's own up axis by the angle.
    Bullet* SpawnBullet(const engine::Transform& from, float angle);
};

} // namespace game
