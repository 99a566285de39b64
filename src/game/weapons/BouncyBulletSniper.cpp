#include "game/weapons/BouncyBulletSniper.h"

#include "game/stats/StatReading.h"

namespace game {

void BouncyBulletSniper::FirstRun() {
    BouncyBullet::FirstRun();
    // Read once the weapon is known, before the first step. An unlimited round stays unlimited.
    if (bounceLimit != -1) bounceLimit += StatReading::Count(GetStatValue(StatType::WeaponSniperBounces));
}

} // namespace game
