#include "game/weapons/WeaponSlot.h"

#include "engine/core/GameObject.h"
#include "game/weapons/WeaponController.h"

namespace game {

void WeaponSlot::SetEquippedWeapon(WeaponController* weapon) {
    equippedWeapon = weapon;
    if (rotationPlate) rotationPlate.Instantiate(&transform());
}

void WeaponSlot::LateUpdate() {
    // Only the position: the weapon turns on its own.
    if (WeaponController* weapon = equippedWeapon.Get())
        weapon->transform().SetPosition(transform().position());
}

} // namespace game
