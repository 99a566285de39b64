#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "platform/damagenumbers/DamageNumberTemplate.h"

namespace platform {
class DamageNumbers;
}

namespace game {

// The looks of every floating number of a level: hits on enemies, the car's damage and healing,
// experience, level-ups, new weapons and insta-kills. Callers pick a look here and spawn it
// through the pop-up package. One per level scene.
class DamageNumberProvider : public engine::Component, public engine::Singleton<DamageNumberProvider> {
public:
    static constexpr int defaultPrewarmCount = 24;

    DamageNumberProvider();

    // Authored looks.
    platform::DamageNumberTemplate damageNumberPrefab;
    platform::DamageNumberTemplate critDamageNumberPrefab;
    platform::DamageNumberTemplate xpDamageNumberPrefab;
    platform::DamageNumberTemplate levelUpDamageNumberPrefab;
    platform::DamageNumberTemplate weaponChestDamageNumberPrefab;
    platform::DamageNumberTemplate healDamageNumberPrefab;
    platform::DamageNumberTemplate damageReceivedDamageNumberPrefab;
    platform::DamageNumberTemplate instaKillDamageNumberPrefab;
    // Pop-ups made ready for each look before the first fight.
    int prewarmCount = defaultPrewarmCount;

    const platform::DamageNumberTemplate& DamageNumberPrefab() const { return damageNumberPrefab; }
    const platform::DamageNumberTemplate& CritDamageNumberPrefab() const { return critDamageNumberPrefab; }
    const platform::DamageNumberTemplate& XpDamageNumberPrefab() const { return xpDamageNumberPrefab; }
    const platform::DamageNumberTemplate& LevelUpDamageNumberPrefab() const {
        return levelUpDamageNumberPrefab;
    }
    const platform::DamageNumberTemplate& WeaponChestDamageNumberPrefab() const {
        return weaponChestDamageNumberPrefab;
    }
    const platform::DamageNumberTemplate& HealDamageNumberPrefab() const { return healDamageNumberPrefab; }
    const platform::DamageNumberTemplate& DamageReceivedDamageNumberPrefab() const {
        return damageReceivedDamageNumberPrefab;
    }
    const platform::DamageNumberTemplate& InstaKillDamageNumberPrefab() const {
        return instaKillDamageNumberPrefab;
    }

    // The pop-up package of this level's world.
    platform::DamageNumbers& Numbers() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
