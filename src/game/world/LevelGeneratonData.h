#pragma once

#include "engine/core/Template.h"

#include <vector>

namespace game {

// One look of the level's ground: the tile laid at the origin, the tiles laid everywhere else and
// the smoke the car's tyres make drifting on it.
struct LevelGeneratonData {
    engine::Template StartTilePrefab;
    std::vector<engine::Template> TilePrefabs;
    engine::Template TireDriftSmoke;
};

} // namespace game
