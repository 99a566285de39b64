#pragma once

namespace game {

struct LevelLook;

// Fills the level's ground data with templates made from its tile set: "Tile_" + level + "_" +
// tile name for each tile, and the set's drift smoke.
void MakeLevelTemplates(LevelLook& level, int levelIndex);

} // namespace game
