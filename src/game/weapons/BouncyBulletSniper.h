#pragma once

#include "game/weapons/BouncyBullet.h"

namespace game {

// The sniper round: a bouncing projectile whose bounce limit grows with WeaponSniperBounces.
class BouncyBulletSniper : public BouncyBullet {
protected:
    void FirstRun() override;
};

} // namespace game
