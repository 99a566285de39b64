#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "game/world/LevelGeneratonData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One flat shape of a tile, in the tile's own units (the tile spans -50..50 on both axes).
struct TileShape {
    enum class Kind { polygon, circle, ring, line };

    Kind kind = Kind::polygon;
    engine::Color color;
    engine::Vector2 at;                  // centre (circle, ring)
    float radius = 0.0f;                 // circle, ring
    float thickness = 0.0f;              // ring
    std::vector<engine::Vector2> points; // polygon, line
    float width = 0.0f;                  // line
};

// One tile template: its shapes in drawing order, over the set's ground and edge roads.
struct TileLook {
    std::string name; // the template is "Tile_" + name
    bool allowRandomRotation = true;
    std::vector<TileShape> shapes;
};

// One look of the ground: every tile is drawn over the same ground colour with half a road along
// each of its four edges, so neighbours meet in a street grid whatever tile lies beside them.
struct TileSetLook {
    std::string name;
    engine::Color ground;
    std::vector<TileShape> edges; // the half roads, kerbs and markings every tile of the set has
    // How far from a tile's centre its ground reaches: an opaque road and kerb cover the rest, so
    // the ground stops a little way under them instead of being filled again beneath them.
    float groundHalf = 50.0f;
    TileLook startTile;
    std::vector<TileLook> tiles;
    engine::Color driftSmoke;
};

// A level's ground: a tile set seen through a tint, made into the generator's templates.
struct LevelLook {
    const TileSetLook* set = nullptr;
    engine::Color tint = engine::Color::white();
    LevelGeneratonData data;
};

// The tile sets of tilesets.json and the ground of each level, by level index. Records never
// move once loaded: the templates refer to them.
struct TileSets {
    std::vector<std::unique_ptr<TileSetLook>> sets;
    std::vector<std::unique_ptr<LevelLook>> levels;
};

} // namespace game
