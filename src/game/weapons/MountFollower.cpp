/*
 * Copies the slot's rotation onto the weapon late in the frame, replacing any earlier turn;
 * without a weapon or slot the rotation stays.
 */
#include "game/weapons/MountFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"

namespace game {

void MountFollower::LateUpdate() {
    const WeaponController* weapon = GetComponent<WeaponController>();
    if (const WeaponSlot* slot = weapon ? weapon->WeaponSlot.Get() : nullptr)
        transform().SetRotation(slot->transform().rotation());
}

} // namespace game
