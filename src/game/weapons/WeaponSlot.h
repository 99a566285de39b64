#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/weapons/WeaponSlotType.h"

namespace game {

class CooldownDisplay;
class WeaponController;

// A mount point on the car: one fixed type, at most one weapon, which it carries along.
class WeaponSlot : public engine::Component {
public:
    // Authored.
    engine::Template rotationPlate;
    WeaponSlotType slotType = WeaponSlotType::top;

    WeaponSlotType SlotType() const { return slotType; }
    WeaponController* EquippedWeapon() const { return equippedWeapon.Get(); }
    void SetEquippedWeapon(WeaponController* weapon);

    void Start() override;
    void LateUpdate() override;

private:
    void ShowIcon();

    engine::Ref<WeaponController> equippedWeapon;
    engine::Ref<CooldownDisplay> cooldownDisplay; // this slot's HUD tile, in a level only
};

} // namespace game
