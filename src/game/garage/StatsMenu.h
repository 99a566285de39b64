#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Vehicle;
class VehicleStatsInfo;
class VehicleWeaponSlotsInfo;

// The stats panel: in the garage the car on the stand with the garage's preview stats, in a level
// the car being driven with the run's live stats.
class StatsMenu : public engine::Component {
public:
    // Authored
    engine::Ref<engine::GameObject> StatMenuContent;
    engine::Ref<VehicleWeaponSlotsInfo> vehicleWeaponSlotsInfo; // optional
    engine::Ref<VehicleStatsInfo> vehicleStatsInfo;

    // Showing refreshes the rows.
    void Show(bool visible);
    void UpdateStats();

    void Awake() override;

private:
    void VehicleSelector_OnVehicleChanged(const Vehicle& vehicle);
};

} // namespace game
