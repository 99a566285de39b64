#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// Every number an upgrade can change. The numbers are fixed: authored data refers to them.
enum class StatType : std::int32_t {
    MaxHealth = 0,
    MovementSpeedModifier = 1,
    DamageModifier = 2,
    BossDamageModifier = 3,
    AttackSpeedModifier = 4,
    Range = 5,
    CritChance = 6,
    CritDamageModifier = 7,
    Amount = 8,
    ProjectileSpeed = 9,
    SizeModifier = 10,
    Area = 11,
    Duration = 12,
    ExpGainModifier = 13,
    Dodge = 14,
    PickUpRangeModifier = 15,
    Luck = 16,
    Damage = 17,
    BossDamage = 18,
    MaxHealthModifier = 19,
    CritDamage = 20,
    InstaKillChance = 21,
    Knockback = 22,
    WeaponMinigunRicochet = 23,
    WeaponShotgunAmount = 24,
    WeaponSniperBounces = 25,
    WeaponSideGunsSplit = 26,
    WeaponSpinningBladeAmount = 27,
    WeaponMineLayerMagnet = 28,
    WeaponDamageAreaSlow = 29,
};

// Names as the enumeration spells them, indexed by value.
inline constexpr std::array<std::string_view, 30> kStatTypeNames = {
    "MaxHealth",
    "MovementSpeedModifier",
    "DamageModifier",
    "BossDamageModifier",
    "AttackSpeedModifier",
    "Range",
    "CritChance",
    "CritDamageModifier",
    "Amount",
    "ProjectileSpeed",
    "SizeModifier",
    "Area",
    "Duration",
    "ExpGainModifier",
    "Dodge",
    "PickUpRangeModifier",
    "Luck",
    "Damage",
    "BossDamage",
    "MaxHealthModifier",
    "CritDamage",
    "InstaKillChance",
    "Knockback",
    "WeaponMinigunRicochet",
    "WeaponShotgunAmount",
    "WeaponSniperBounces",
    "WeaponSideGunsSplit",
    "WeaponSpinningBladeAmount",
    "WeaponMineLayerMagnet",
    "WeaponDamageAreaSlow",
};

// Empty for a value outside the enumeration.
inline std::string_view StatTypeName(StatType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kStatTypeNames.size() ? kStatTypeNames[index] : std::string_view{};
}

// Stats read as a percentage of a base (sum / 100): without a positive sum the scaled quantity
// vanishes, so every run needs them above 0.
inline constexpr bool IsPercentage(StatType type) {
    switch (type) {
    case StatType::MovementSpeedModifier:
    case StatType::DamageModifier:
    case StatType::BossDamageModifier:
    case StatType::AttackSpeedModifier:
    case StatType::CritDamageModifier:
    case StatType::ProjectileSpeed:
    case StatType::SizeModifier:
    case StatType::Duration:
    case StatType::ExpGainModifier:
    case StatType::PickUpRangeModifier:
    case StatType::MaxHealthModifier:
        return true;
    default:
        return false;
    }
}

} // namespace game
