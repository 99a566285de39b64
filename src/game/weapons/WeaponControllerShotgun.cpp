#include "game/weapons/WeaponControllerShotgun.h"

#include "game/stats/StatReading.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponControllerShotgun::SetSpreadBehaviour() {
    const int pellets =
        WeaponData->BurstCount + StatReading::Count(GetStatValue(StatType::WeaponShotgunAmount));
    spreadCounter = pellets;
    // Extra pellets widen the fan on one side: it still starts at -spread / 2.
    const float perPellet = WeaponData->BulletSpreadHorizontal / static_cast<float>(WeaponData->BurstCount);
    burstAngle = perPellet * static_cast<float>(pellets) / static_cast<float>(pellets - 1);
}

} // namespace game
