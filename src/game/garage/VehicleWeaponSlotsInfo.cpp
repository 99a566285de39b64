/*
 * Rebuilds one row per entry of the car's SlotLayout, naming the mount and putting the starter
 * weapon's icon on at most one row. Earlier rows are cleared before the template is checked, so
 * without a template the panel ends up empty.
 */
#include "game/garage/VehicleWeaponSlotsInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/Vehicle.h"

#include <string>

namespace game {

namespace {

// The row's first label that is not inside its icon holder (child 0).
engine::Text* SlotNameLabel(engine::GameObject& row) {
    for (int i = 1; i < row.transform().childCount(); ++i)
        if (auto* label =
                row.transform().GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true))
            return label;
    // Reached when no child past the first holds a label; the row's own Text, possibly null, then
    // serves.
    return row.GetComponent<engine::Text>();
}

engine::Text* IconLabel(engine::GameObject& row) {
    if (row.transform().childCount() == 0) return nullptr;
    return row.transform().GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
}

} // namespace

void VehicleWeaponSlotsInfo::ShowWeaponSlotInfos(const Vehicle& vehicle, bool showStarterWeapon) {
    for (engine::Transform* child : engine::PooledVector<engine::Transform*>(transform().children())) {
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
    WeaponSlotInfos.clear();
    if (!slotRowTemplate) return;
    const Weapon* starter = Weapons ? Weapons->Find(vehicle.StarterWeaponId) : nullptr;
    // Starting as true means there is nothing to place, which also keeps the loop from reading a
    // null starter.
    bool starterPlaced = !showStarterWeapon || !starter;
    // The car's mounts in model order.
    for (WeaponSlotType slot : vehicle.SlotLayout) {
        engine::GameObject* row = slotRowTemplate.Instantiate(&transform());
        WeaponSlotInfos.emplace_back(row);
        if (engine::Text* name = SlotNameLabel(*row)) name->text = std::string(WeaponSlotTypeName(slot));
        if (starterPlaced || slot != starter->SlotType) continue;
        if (engine::Text* icon = IconLabel(*row)) icon->text = starter->Icon;
        // Set even when the row has no icon label, so with two matching mounts the second is never
        // marked.
        starterPlaced = true;
    }
}

} // namespace game
