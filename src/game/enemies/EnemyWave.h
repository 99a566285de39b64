#pragma once

#include "engine/core/Template.h"

namespace game {

// One authored wave: Count enemies of a kind (rounded up; none when Count <= 0).
struct EnemyWave {
    engine::Template EnemyType;
    float Count = 1.0f;
};

} // namespace game
