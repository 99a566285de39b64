#pragma once

#include "game/weapons/WeaponSlotType.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class StatItem;

// One car of the catalogue.
class Vehicle {
public:
    int ID = 0; // level data, unlock keys and selection refer to it; 1 is the default car
    std::string Name;
    std::string Model; // name of the template the level creates for this car
    // The level whose win unlocks this car (winning level L unlocks car L + 2); none for a car
    // the player has from the start.
    std::optional<int> UnlockLevel;
    const StatItem* VehicleStatsItem = nullptr;
    int StarterWeaponId = 0; // id of the weapon equipped at run start
    int Price = 0;
    std::vector<WeaponSlotType> SlotLayout; // the car's weapon mounts, in slot order

    // Templates of the car on the garage stand, unlocked and locked (dark).
    std::string GarageModel() const { return Model + "_Garage"; }
    std::string GarageLockedModel() const { return Model + "_GarageLocked"; }
};

} // namespace game
