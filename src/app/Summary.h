#pragma once

#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace app {

// The JSON summary of a run: engine counters plus what the game's systems report.
nlohmann::json BuildSummary(engine::World& world, double wallSeconds);

} // namespace app
