#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/weapons/WeaponSlotType.h"

namespace game {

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

    void LateUpdate() override;

private:
    engine::Ref<WeaponController> equippedWeapon;
};

} // namespace game
