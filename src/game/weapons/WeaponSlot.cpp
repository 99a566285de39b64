#include "game/weapons/WeaponSlot.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/weapons/CooldownDisplay.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

namespace game {

void WeaponSlot::SetEquippedWeapon(WeaponController* weapon) {
    equippedWeapon = weapon;
    if (rotationPlate) rotationPlate.Instantiate(&transform());
    ShowIcon();
}

void WeaponSlot::Start() {
    // The garage has no run controller and shows no tiles.
    if (GameController* run = GameController::Instance())
        cooldownDisplay = run->AddWeaponCooldownDisplay(*this);
    ShowIcon();
}

void WeaponSlot::ShowIcon() {
    const WeaponController* weapon = equippedWeapon.Get();
    if (CooldownDisplay* display = cooldownDisplay.Get(); display && weapon && weapon->WeaponData)
        display->SetIcon(weapon->WeaponData->Icon);
}

void WeaponSlot::LateUpdate() {
    // Only the position: the weapon turns on its own.
    if (WeaponController* weapon = equippedWeapon.Get())
        weapon->transform().SetPosition(transform().position());
}

} // namespace game
