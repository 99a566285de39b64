#pragma once

#include "game/weapons/Bullet.h"

namespace game {

// The minigun shell: survives as many hits as WeaponMinigunRicochet says and flies off in a
// random new direction after each one it survives.
class RicochetBullet : public Bullet {
protected:
    void FirstRun() override;
    void HitEnemy(engine::Collider2D& enemyCollider) override;
};

} // namespace game
