#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/Bullet.h"

namespace engine {
class Collider2D;
}

namespace game {

// A splinter of a side-gun shell: deals a share of a normal hit and is gone on its first hit.
class BulletSidegunSplit : public Bullet {
public:
    // Authored.
    float damageModifier = 0.5f;
    engine::Ref<engine::Collider2D> frontCollider;
    engine::Ref<engine::Collider2D> tailCollider;

    engine::Collider2D* FrontCollider() const { return frontCollider.Get(); }
    engine::Collider2D* TailCollider() const { return tailCollider.Get(); }

    // Neither of the split's colliders touches the given one from now on.
    void IgnoreCollider(engine::Collider2D& other);

protected:
    void HitEnemy(engine::Collider2D& enemyCollider) override;
};

} // namespace game
