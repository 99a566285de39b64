#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::time() {
    World* w = World::CurrentOrNull();
    return w ? w->time() : 0.0f;
}

float Time::deltaTime() {
    World* w = World::CurrentOrNull();
    return w ? w->deltaTime() : 0.0f;
}

long Time::frameCount() {
    World* w = World::CurrentOrNull();
    return w ? w->frameCount() : 0;
}

long Time::fixedStepCount() {
    World* w = World::CurrentOrNull();
    return w ? w->fixedStepCount() : 0;
}

float Time::realtimeSinceStartup() {
    World* w = World::CurrentOrNull();
    return w ? w->realtimeSinceStartup() : 0.0f;
}

} // namespace engine
