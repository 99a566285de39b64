/*
 * Fills the stats panel from whichever source is present, the current run or the garage. Show and
 * the vehicle selector's event both lead to UpdateStats, which looks the source up afresh on each
 * call and keeps no copy of the stats.
 */
#include "game/garage/StatsMenu.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/VehicleSelector.h"
#include "game/garage/VehicleStatsInfo.h"
#include "game/garage/VehicleWeaponSlotsInfo.h"

namespace game {

void StatsMenu::Awake() {
    // In the garage the rows follow the car on the stand.
    GarageMenuController* garage = GarageMenuController::Instance();
    // Without a selector nothing is subscribed, and the rows refresh only through Show(true) or
    // UpdateStats.
    if (garage && garage->VehicleSelector)
        garage->VehicleSelector->OnVehicleChanged.Add(this, &StatsMenu::VehicleSelector_OnVehicleChanged);
}

// The argument is not needed: the selector sets its index before raising the event, so UpdateStats
// reads the same car from it.
void StatsMenu::VehicleSelector_OnVehicleChanged(const Vehicle&) {
    UpdateStats();
}

void StatsMenu::Show(bool visible) {
    if (StatMenuContent) StatMenuContent->SetActive(visible);
    if (visible) UpdateStats();
}

void StatsMenu::UpdateStats() {
    if (GameController* run = GameController::Instance()) {
        if (vehicleWeaponSlotsInfo && run->PlayerVehicle())
            vehicleWeaponSlotsInfo->ShowWeaponSlotInfos(*run->PlayerVehicle(), false);
        if (vehicleStatsInfo) vehicleStatsInfo->ShowVehicleStats(run->StatController());
        // Leaves even when the run has no player vehicle yet, so garage stats do not appear during
        // a run.
        return;
    }
    GarageMenuController* garage = GarageMenuController::Instance();
    if (!garage) return;
    if (vehicleWeaponSlotsInfo && garage->VehicleSelector)
        vehicleWeaponSlotsInfo->ShowWeaponSlotInfos(garage->VehicleSelector->SelectedVehicle(), true);
    if (vehicleStatsInfo) vehicleStatsInfo->ShowVehicleStats(garage->StatController());
}

} // namespace game
