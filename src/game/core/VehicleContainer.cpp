/*
 * Looks a car up by a linear search; the result points into Vehicles, so changing that vector can
 * invalidate it.
 */
#include "game/core/VehicleContainer.h"

#include <algorithm>

namespace game {

const Vehicle* VehicleContainer::Find(int id) const {
    auto found =
        std::find_if(Vehicles.begin(), Vehicles.end(), [id](const Vehicle& v) { return v.ID == id; });
    return found == Vehicles.end() ? nullptr : &*found;
}

} // namespace game
