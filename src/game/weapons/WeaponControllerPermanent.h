#pragma once

#include "game/weapons/WeaponController.h"

namespace game {

// A weapon that attacks from the moment it is mounted and only spins (a negative speed spins the
// other way); its areas and blades do the hurting.
class WeaponControllerPermanent : public WeaponController {
public:
    void Start() override;
    void FixedUpdate() override;
};

} // namespace game
