/*
 * Starts the attack once, at Start, and from then on only spins the weapon, without any targeting.
 */
#include "game/weapons/WeaponControllerPermanent.h"

#include "game/weapons/Weapon.h"

namespace game {

void WeaponControllerPermanent::Start() {
    WeaponController::Start();
    if (WeaponData) StartAttack();
}

void WeaponControllerPermanent::FixedUpdate() {
    if (WeaponData->RotationSpeed != 0.0f) RotateContinously();
}

} // namespace game
