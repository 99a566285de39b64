#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class WeaponController;

// One row of the weapon table: a weapon's icon, name, mount, time in use and damage totals.
class WeaponStat : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Text> weaponIcon; // icons are short badges of text
    engine::Ref<engine::Text> weaponNameDisplay;
    engine::Ref<engine::Text> weaponSlotDisplay;
    engine::Ref<engine::Text> activeTimeDisplay;
    engine::Ref<engine::Text> totalDamageDisplay;
    engine::Ref<engine::Text> effectiveDamageDisplay;

    WeaponController* Weapon() const { return weapon.Get(); }
    // Seconds of the level clock since the weapon first ran.
    float activeTime() const;

    void Init(WeaponController& controller);
    void UpdateDisplay();

    void OnEnable() override;

private:
    engine::Ref<WeaponController> weapon;
};

} // namespace game
