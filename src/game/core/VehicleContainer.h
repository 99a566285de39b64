#pragma once

#include "game/core/Vehicle.h"

#include <vector>

namespace game {

// Every car, in browsing order; the run and the garage share one.
class VehicleContainer {
public:
    std::vector<Vehicle> Vehicles;

    // The first car with this id, or null.
    const Vehicle* Find(int id) const;
};

} // namespace game
