/*
 * Registers the layer names and turns off collisions for the pairs that must not meet.
 */
#include "game/core/GameLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace game {

void GameLayers::Define() {
    engine::LayerMask::DefineLayer(Player, PlayerName);
    engine::LayerMask::DefineLayer(Enemy, EnemyName);
    engine::LayerMask::DefineLayer(Projectile, ProjectileName);
    engine::LayerMask::DefineLayer(Pickup, PickupName);
}

void GameLayers::ApplyCollisionRules(engine::Physics2D& physics) {
    // The list includes Projectile itself, which is what lets two shots pass through each other.
    for (int other : {Projectile, Player, Pickup})
        physics.IgnoreLayerCollision(Projectile, other);
    physics.IgnoreLayerCollision(Pickup, Enemy);
}

} // namespace game
