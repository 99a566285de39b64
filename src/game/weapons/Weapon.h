#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "game/weapons/WeaponSlotType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class StatItem;

// The authored description of one weapon: its numbers, its look on the read-outs, the behaviour
// template mounted on the car and the mount it needs.
struct Weapon {
    using WeaponSlotType = game::WeaponSlotType;

    int Id = 0;
    // Two weapons with the same name count as the same weapon.
    std::string DisplayName;
    std::string Description;
    // The weapon behaviour placed on the car when equipped.
    engine::Template Model;
    WeaponSlotType SlotType = WeaponSlotType::top;
    // Name of the icon drawn on the read-outs and cards.
    std::string Icon;
    const StatItem* WeaponUpgradeItem = nullptr;
    float Damage = 10.0f;
    float FireInterval = 0.0f;
    float CriticalChance = 0.0f;
    float CritDamageModifier = 2.0f;
    std::int16_t BurstCount = 1;
    std::int16_t BurstCycles = 1;
    float BurstInterval = 0.0f;
    float BulletSpreadHorizontal = 0.0f;
    float BulletSpreadVertical = 0.0f;
    bool BulletSpreadIsRandom = false;
    float BulletSpeed = 1000.0f;
    // 0 = unlimited.
    float BulletLifetime = 3.0f;
    float BulletSize = 1.0f;
    float AoeRange = 0.0f;
    float AoeTickRate = 0.0f;
    float AoeLifetime = 0.0f;
    float Knockback = 0.0f;
    // -1 = unlimited.
    int Piercing = 0;
    float RotationSpeed = 500.0f;
    float Range = 30.0f;
    std::vector<engine::AudioClip> PreAttackingSounds;
    std::vector<engine::AudioClip> AttackingSounds;
    std::vector<engine::AudioClip> ShootingSounds;

    float FireRate() const { return 1.0f / FireInterval; }
    float BurstRate() const { return 1.0f / BurstInterval; }
    float AoeTickInterval() const { return 1.0f / AoeTickRate; }
};

} // namespace game
