#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class WeaponController;
class WeaponStat;

// The table of the car's weapons: one row per equipped weapon, added as weapons are equipped.
class WeaponStats : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> Table; // parent of the rows
    engine::Template weaponStatPrefab;     // carries a WeaponStat

    const std::vector<engine::Ref<WeaponStat>>& Rows() const { return weaponStats; }

    void AddWeaponStat(WeaponController& weapon);

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<WeaponStat>> weaponStats;
};

} // namespace game
