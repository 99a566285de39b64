#include "game/content/GameLayers.h"

#include "engine/physics/LayerMask.h"

namespace game {

void GameLayers::Define() {
    engine::LayerMask::DefineLayer(Player, "Player");
    engine::LayerMask::DefineLayer(Enemy, "Enemy");
    engine::LayerMask::DefineLayer(Projectile, "Projectile");
    engine::LayerMask::DefineLayer(Pickup, "Pickup");
}

} // namespace game
