#pragma once

#include "engine/core/Template.h"
#include "game/weapons/Bullet.h"

namespace game {

// The side-gun shell: on its first hit it bursts into WeaponSideGunsSplit smaller projectiles,
// spread evenly around it, and is gone.
class BulletSidegun : public Bullet {
public:
    // Authored: a BulletSidegunSplit template.
    engine::Template splitBulletPrefab;

    int Splits() const { return splits; }

protected:
    void HitEnemy(engine::Collider2D& enemyCollider) override;

private:
    int splits = 0;
};

} // namespace game
