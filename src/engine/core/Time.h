#pragma once

#include "engine/core/World.h"

namespace engine {

// Game time of the current world. Inside FixedUpdate, deltaTime is the fixed step. Read inline:
// thousands of zombies and their figures ask for it every frame.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static float time() {
        const World* w = World::CurrentOrNull();
        return w ? w->time() : 0.0f;
    }
    static float deltaTime() {
        const World* w = World::CurrentOrNull();
        return w ? w->deltaTime() : 0.0f;
    }
    static float unscaledDeltaTime() { return deltaTime(); }
    static long frameCount() {
        const World* w = World::CurrentOrNull();
        return w ? w->frameCount() : 0;
    }
    static long fixedStepCount() {
        const World* w = World::CurrentOrNull();
        return w ? w->fixedStepCount() : 0;
    }
    static float realtimeSinceStartup();
};

} // namespace engine
