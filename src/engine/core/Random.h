#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The game's one random generator (xorshift128), so a seed reproduces a run.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Float ranges include both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Int ranges exclude the top; an empty range gives min.
    static int Range(int minInclusive, int maxExclusive);
    static float value(); // in [0, 1]
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
    static Vector3 insideUnitSphere();

private:
    static std::uint32_t Next();
};

} // namespace engine
