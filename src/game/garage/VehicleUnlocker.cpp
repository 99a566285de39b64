/*
 * Stores one integer per vehicle id in the PreferenceStore: 1 once unlocked, with a missing entry
 * read as locked.
 */
#include "game/garage/VehicleUnlocker.h"

#include "engine/store/PreferenceStore.h"

#include <string>

namespace game {

namespace {
// Reader and writer must share this key: id 7 gives VehicleUnlocked7.
std::string Key(int vehicleId) {
    return "VehicleUnlocked" + std::to_string(vehicleId);
}
} // namespace

void VehicleUnlocker::UnlockVehicle(int vehicleId) {
    engine::PreferenceStore::Instance()->SetInt(Key(vehicleId), 1);
}

bool VehicleUnlocker::IsVehicleLocked(int vehicleId) {
    return engine::PreferenceStore::Instance()->GetInt(Key(vehicleId), 0) == 0;
}

} // namespace game
