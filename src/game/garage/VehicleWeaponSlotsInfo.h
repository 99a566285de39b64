#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace game {

class Vehicle;
class WeaponCatalogue;

// One row per weapon mount of a car, the starter weapon's icon on the first mount that takes it.
class VehicleWeaponSlotsInfo : public engine::Component {
public:
    // Authored. Row: a text label somewhere inside for the mount's name, child 0 holding the icon
    // label (weapon icons are text badges).
    engine::Template slotRowTemplate;
    const WeaponCatalogue* Weapons = nullptr;

    std::vector<engine::Ref<engine::GameObject>> WeaponSlotInfos;

    void ShowWeaponSlotInfos(const Vehicle& vehicle, bool showStarterWeapon);
};

} // namespace game
