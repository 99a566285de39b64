#include "app/Summary.h"

#include "engine/scene/SceneManager.h"

namespace app {

nlohmann::json BuildSummary(engine::World& world, double wallSeconds) {
    nlohmann::json s;
    s["scene"] = world.Scenes().ActiveScene().name();
    s["frames"] = world.frameCount();
    s["fixedSteps"] = world.fixedStepCount();
    s["time"] = world.time();
    s["wallSeconds"] = wallSeconds;
    return s;
}

} // namespace app
