/*
 * Steps through the vehicle list and rebuilds the garage display for the car it lands on. Awake
 * turns the stored id into a list index, and Start, stepping and buying all go through
 * ChangeVehicle. That method clears the old model and stats, shows the car as locked or unlocked,
 * and then tells the listeners. The shown id follows every step, while the selected id moves only
 * to unlocked cars.
 */
#include "game/garage/VehicleSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/VehicleContainer.h"
#include "game/enemies/Level.h"
#include "game/garage/BuyButton.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/VehicleUnlocker.h"
#include "game/garage/VehicleWeaponSlotsInfo.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* kVehicleBoughtKey = "VehicleBought";

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

} // namespace

// Static, so the stored choice can be read without a selector at hand.
int VehicleSelector::StoredSelectedVehicleId() {
    return engine::PreferenceStore::Instance()->GetInt(SelectedVehicleKey, DefaultVehicleId);
}

int VehicleSelector::VehicleCount() const {
    return VehicleContainer ? static_cast<int>(VehicleContainer->Vehicles.size()) : 0;
}

// Needs a container with at least one vehicle; neither is checked here, so callers make sure
// first, as ChangeVehicle does through VehicleCount().
const Vehicle& VehicleSelector::SelectedVehicle() const {
    return VehicleContainer->Vehicles[static_cast<std::size_t>(selectedVehicleIndex)];
}

void VehicleSelector::Awake() {
    selectedVehicleId = shownVehicleId = StoredSelectedVehicleId();
    // Stays at the first car when the stored id is not in the list.
    selectedVehicleIndex = 0;
    for (int i = 0; i < VehicleCount(); ++i) {
        if (VehicleContainer->Vehicles[static_cast<std::size_t>(i)].ID == shownVehicleId) {
            selectedVehicleIndex = i;
            break;
        }
    }
}

void VehicleSelector::Start() {
    // A step of 0 keeps the index found in Awake and runs the whole display path for it.
    ChangeVehicle(0);
}

void VehicleSelector::ChangeVehicle(int increment) {
    if (VehicleCount() == 0) {
        engine::Log::Error("VehicleSelector: No vehicles to show!");
        return;
    }
    if (selectedModel) engine::Destroy(selectedModel.Get());
    // Cleared because PlaceModel may find no template, and the reference should not stay on the
    // destroyed model.
    selectedModel = nullptr;
    GarageMenuController* garage = GarageMenuController::Instance();
    // Has to come before ShowVehicle, whose unlocked branch adds this car's stat data to the
    // garage's controller.
    if (garage) garage->ResetStatController();
    // With 4 cars, a step from 3 to 4 becomes 0 and a step from 0 to -1 becomes 3. A longer step
    // that overshoots stops at the nearer end: 3 + 2 = 5 becomes 3.
    selectedVehicleIndex += increment;
    if (selectedVehicleIndex == VehicleCount()) selectedVehicleIndex = 0;
    if (selectedVehicleIndex == -1) selectedVehicleIndex = VehicleCount() - 1;
    selectedVehicleIndex = std::clamp(selectedVehicleIndex, 0, VehicleCount() - 1);
    const Vehicle& vehicle = SelectedVehicle();
    // Set before ShowVehicle, because the unlocked branch stores this id as the player's choice.
    shownVehicleId = vehicle.ID;
    ShowVehicle(vehicle);
    // Raised last, so listeners such as StatsMenu read the garage stats with this car's values
    // already added.
    OnVehicleChanged.Invoke(vehicle);
}

void VehicleSelector::ShowVehicle(const Vehicle& vehicle) {
    SetText(vehicleNameDisplay, vehicle.Name);
    if (VehicleUnlocker::IsVehicleLocked(vehicle.ID))
        ShowLockedVehicle(vehicle);
    else
        ShowUnlockedVehicle(vehicle);
}

// Leaves the stored choice and selectedVehicleId alone: stepping from unlocked car 1 to locked car
// 2 shows 2 while 1 stays selected.
void VehicleSelector::ShowLockedVehicle(const Vehicle& vehicle) {
    // UnlockLevel is an index counted from 0, so 2 names the third level in the list.
    if (vehicle.UnlockLevel && Levels && *vehicle.UnlockLevel >= 0 &&
        *vehicle.UnlockLevel < static_cast<int>(Levels->size())) {
        SetText(vehicleUnlockConditionDisplay,
                "Win " + (*Levels)[static_cast<std::size_t>(*vehicle.UnlockLevel)].DisplayName + "!");
    }
    PlaceModel(vehicle.GarageLockedModel());
    if (buyButton) buyButton->gameObject()->SetActive(false);
    Show(lockedDisplay, true);
    SetText(vehicleStatsDisplay, "???");
    SetText(vehicleStarterWeaponIcon, vehicleStarterWeaponUnknownIcon);
    SetText(vehicleStarterWeaponName, "Unknown Weapon");
    SetText(vehicleStarterWeaponSlotDisplay, "");
    if (vehicleWeaponSlotsInfo) vehicleWeaponSlotsInfo->ShowWeaponSlotInfos(vehicle, false);
}

void VehicleSelector::ShowUnlockedVehicle(const Vehicle& vehicle) {
    engine::PreferenceStore::Instance()->SetInt(SelectedVehicleKey, shownVehicleId);
    selectedVehicleId = shownVehicleId;
    PlaceModel(vehicle.GarageModel());
    Show(lockedDisplay, false);
    if (buyButton) {
        buyButton->SetPrice(vehicle.Price);
        buyButton->gameObject()->SetActive(false);
    }
    SetText(vehicleStatsDisplay, StatsText(vehicle));
    if (const Weapon* weapon = Weapons ? Weapons->Find(vehicle.StarterWeaponId) : nullptr) {
        SetText(vehicleStarterWeaponIcon, weapon->Icon);
        SetText(vehicleStarterWeaponName, weapon->DisplayName);
        SetText(vehicleStarterWeaponSlotDisplay, std::string(WeaponSlotTypeName(weapon->SlotType)));
    }
    if (vehicleWeaponSlotsInfo) vehicleWeaponSlotsInfo->ShowWeaponSlotInfos(vehicle, true);
    // Adds the car's own stats to the garage preview; a locked car adds none.
    if (GarageMenuController* garage = GarageMenuController::Instance(); garage && vehicle.VehicleStatsItem)
        garage->StatController().AddStatData(*vehicle.VehicleStatsItem);
}

std::string VehicleSelector::StatsText(const Vehicle& vehicle) {
    std::string text;
    if (!vehicle.VehicleStatsItem) return text;
    for (const StatValuePtr& value : vehicle.VehicleStatsItem->StatValues) {
        // Entries without a value or a stat give no line.
        if (!value || !value->Stat) continue;
        // Only the plus is added here, and zero gets no sign.
        if (value->Value > 0.0f) text += "+";
        text +=
            engine::NumberFormat::General(value->Value) + " " + value->Stat->DisplayNameWithPrefix() + "\n";
    }
    return text;
}

// When the template is missing, selectedModel stays null and the rest of the car's display is
// still filled in.
void VehicleSelector::PlaceModel(const std::string& templateName) {
    const engine::Template* model = Templates ? Templates->Find(templateName) : nullptr;
    if (!model) {
        engine::Log::Warning("VehicleSelector: No garage model named " + templateName);
        return;
    }
    selectedModel = model->Instantiate(transform().position(), transform().rotation());
}

void VehicleSelector::BuyVehicle() {
    engine::PreferenceStore::Instance()->SetInt(kVehicleBoughtKey + std::to_string(shownVehicleId), 1);
    // Once ChangeVehicle has run, shownVehicleId and SelectedVehicle() mean the same car, so the
    // stored mark and the price belong together.
    if (GarageMenuController* garage = GarageMenuController::Instance())
        garage->SetMoney(garage->Money() - SelectedVehicle().Price);
    // Shows the same car again, so its lock state is evaluated anew and the listeners are told.
    ChangeVehicle(0);
}

} // namespace game
