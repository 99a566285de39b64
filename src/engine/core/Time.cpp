/*
 * Gives the wall-clock seconds since the current world was made, or 0 when no world is current.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::realtimeSinceStartup() {
    World* w = World::CurrentOrNull();
    return w ? w->realtimeSinceStartup() : 0.0f;
}

} // namespace engine
