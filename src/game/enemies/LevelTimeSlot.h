#pragma once

#include "game/enemies/EnemyWave.h"

#include <vector>

namespace game {

// One chapter of a level: waves drawn at random for the top-up, and waves spawned once when the
// chapter begins.
struct LevelTimeSlot {
    std::vector<EnemyWave> EnemyWaves;
    std::vector<EnemyWave> EnemyWaveForced;
};

} // namespace game
