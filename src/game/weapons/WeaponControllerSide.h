#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/WeaponControllerBulletBased.h"

namespace game {

// A pair of guns on both flanks of the car. The active gun makes a mirrored twin at the other
// flank when it first runs; shots alternate between the two muzzles, starting with its own.
// Both always point where the slot points.
class WeaponControllerSide : public WeaponControllerBulletBased {
public:
    // True on the twin, which never fires by itself.
    bool IsPassive = false;

    WeaponControllerSide* PassiveWeaponController() const { return passiveWeaponController.Get(); }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    void InstantiateBullet(float bulletSpreadAngle, float bulletSpreadMultiplier) override;

private:
    void MakeTwin();

    engine::Ref<WeaponControllerSide> passiveWeaponController;
    bool usePassiveMuzzle = false;
};

} // namespace game
