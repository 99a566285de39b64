/*
 * Gives a splinter its one hit: damage goes through the weapon at the splinter's own share, and
 * then the splinter destroys itself.
 */
#include "game/weapons/BulletSidegunSplit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/WeaponController.h"

namespace game {

void BulletSidegunSplit::IgnoreCollider(engine::Collider2D& other) {
    engine::Physics2D& physics = engine::Physics2D::Current();
    for (engine::Collider2D* own : {FrontCollider(), TailCollider()})
        if (own) physics.IgnoreCollision(*own, other);
}

// Stands in for the base hit without calling it, so pierceCount is left alone. With no enemy in
// play or no weapon it returns early and the splinter flies on.
void BulletSidegunSplit::HitEnemy(engine::Collider2D& enemyCollider) {
    Enemy* enemy = EnemyOn(enemyCollider);
    WeaponController* weapon = Controller.Get();
    if (!enemy || !weapon) return;
    weapon->HitTarget(*enemy, Forward2D(), damageModifier);
    SpawnImpact();
    engine::Destroy(gameObject());
}

} // namespace game
