#pragma once

#include "game/weapons/WeaponControllerBulletBased.h"

namespace game {

// A gun whose fan of pellets grows with the WeaponShotgunAmount stat. Its record needs a
// BurstCount of at least 2.
class WeaponControllerShotgun : public WeaponControllerBulletBased {
protected:
    void SetSpreadBehaviour() override;
};

} // namespace game
