#pragma once

namespace game {

// Unlock flags of the vehicles, kept in the save. Vehicles unlock by winning levels.
class VehicleUnlocker {
public:
    static void UnlockVehicle(int vehicleId);
    static bool IsVehicleLocked(int vehicleId);
};

} // namespace game
