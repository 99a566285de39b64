/*
 * Names the game's layer numbers and switches off the collisions that shots must not have.
 */
#include "game/content/GameLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace game {

void GameLayers::Define() {
    engine::LayerMask::DefineLayer(Player, "Player");
    engine::LayerMask::DefineLayer(Enemy, "Enemy");
    engine::LayerMask::DefineLayer(Projectile, "Projectile");
    engine::LayerMask::DefineLayer(Pickup, "Pickup");
}

void GameLayers::ApplyCollisionRules(engine::Physics2D& physics) {
    // Projectile is paired with itself too; Enemy is absent, so that pair stays as it was.
    for (int other : {Projectile, Player, Pickup})
        physics.IgnoreLayerCollision(Projectile, other);
}

} // namespace game
