#pragma once

namespace engine {

// Game time of the current world. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime() { return deltaTime(); }
    static long frameCount();
    static long fixedStepCount();
    static float realtimeSinceStartup();
};

} // namespace engine
