#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
class TemplateRegistry;
} // namespace engine

namespace game {

class BuyButton;
class Vehicle;
class VehicleContainer;
class VehicleWeaponSlotsInfo;
class WeaponCatalogue;
struct Level;

// The garage stand: steps through the cars, shows the one on the stand with its stats, starter
// weapon and mounts, and keeps the last unlocked car shown as the one that will be played.
class VehicleSelector : public engine::Component {
public:
    static constexpr const char* SelectedVehicleKey = "SelectedVehicleID";
    static constexpr int DefaultVehicleId = 1;

    engine::Event<const Vehicle&> OnVehicleChanged;

    // Authored
    const game::VehicleContainer* VehicleContainer = nullptr;
    const WeaponCatalogue* Weapons = nullptr;            // the starter weapons by id
    const std::vector<Level>* Levels = nullptr;          // unlock levels by index
    const engine::TemplateRegistry* Templates = nullptr; // the garage models
    engine::Ref<engine::Text> vehicleNameDisplay;
    engine::Ref<engine::Text> vehicleStatsDisplay;
    engine::Ref<engine::Text> vehicleStarterWeaponName;
    engine::Ref<engine::Text> vehicleStarterWeaponSlotDisplay;
    engine::Ref<engine::Text> vehicleUnlockConditionDisplay;
    engine::Ref<engine::Text> vehicleStarterWeaponIcon; // weapon icons are text badges
    std::string vehicleStarterWeaponUnknownIcon = "?";
    engine::Ref<engine::GameObject> lockedDisplay;
    engine::Ref<BuyButton> buyButton;
    engine::Ref<game::VehicleWeaponSlotsInfo> vehicleWeaponSlotsInfo;

    static int StoredSelectedVehicleId();

    const Vehicle& SelectedVehicle() const;
    int SelectedVehicleId() const { return selectedVehicleId; }
    int ShownVehicleId() const { return shownVehicleId; }
    engine::GameObject* SelectedModel() const { return selectedModel.Get(); }

    // Steps through the list by the increment, wrapping round at either end.
    void ChangeVehicle(int increment);
    void BuyVehicle();
    // One line per stat value: sign, value, blank, unit and name.
    static std::string StatsText(const Vehicle& vehicle);

    void Awake() override;
    void Start() override;

private:
    void ShowVehicle(const Vehicle& vehicle);
    void ShowLockedVehicle(const Vehicle& vehicle);
    void ShowUnlockedVehicle(const Vehicle& vehicle);
    void PlaceModel(const std::string& templateName);
    int VehicleCount() const;

    int selectedVehicleIndex = 0;
    int shownVehicleId = DefaultVehicleId;
    int selectedVehicleId = DefaultVehicleId;
    engine::Ref<engine::GameObject> selectedModel;
};

} // namespace game
