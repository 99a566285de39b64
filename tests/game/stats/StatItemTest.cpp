/*
 * Tests how item identifiers and display names are composed, how an item finds the value for a
 * stat, and how stat types are numbered, named and classed as percentages. The tests share no
 * state and build what they need in place. Lookup goes by the stat object itself, so two stats
 * with equal contents are still different keys.
 */
#include "StatTestKit.h"

#include "game/stats/StatItem.h"

#include <gtest/gtest.h>

using namespace game;
using statkit::MakeStat;
using statkit::Value;

TEST(StatItem, IdentifierIsTheBaseAndTheRarityName) {
    struct Case {
        const char* base;
        Rarity rarity;
        const char* identifier;
    };
    const Case cases[] = {
        {"Armor", Rarity::common, "Armor_common"},
        {"Armor", Rarity::uncommon, "Armor_uncommon"},
        {"Speed", Rarity::rare, "Speed_rare"},
        {"Speed", Rarity::epic, "Speed_epic"},
        {"Magnet", Rarity::legendary, "Magnet_legendary"},
        {"Magnet", Rarity::unique, "Magnet_unique"},
    };
    for (const Case& c : cases) {
        StatItem item;
        item.IdentifierBase = c.base;
        item.Rarity = c.rarity;
        EXPECT_EQ(item.Identifier(), c.identifier);
    }
}

TEST(StatItem, GetStatValueMatchesTheStatAssetItselfAndTakesTheFirstEntry) {
    Stat speed = MakeStat(StatType::MovementSpeedModifier, "Speed");
    Stat twin = MakeStat(StatType::MovementSpeedModifier, "Speed"); // same type and name, other asset
    Stat luck = MakeStat(StatType::Luck, "Luck");
    StatItem item;
    // The order tells the possible rules apart: matching by type or name would give 7 for speed,
    // taking the last entry 30, and adding both speed entries 42. The first exact match gives 12.
    item.StatValues = {Value(twin, 7), Value(speed, 12), Value(speed, 30)};
    EXPECT_EQ(item.GetStatValue(speed), 12.0f);
    EXPECT_EQ(item.GetStatValue(twin), 7.0f);
    EXPECT_EQ(item.GetStatValue(luck), 0.0f);
    EXPECT_EQ(&item.GetStatValues(), &item.StatValues); // the live list
}

TEST(Stat, DisplayNameWithPrefixPutsTheUnitFirst) {
    Stat speed = MakeStat(StatType::MovementSpeedModifier, "Speed");
    speed.Unit = "%";
    EXPECT_EQ(speed.DisplayNameWithPrefix(), "% Speed");
    Stat health = MakeStat(StatType::MaxHealth, "Max Health");
    // No unit is set here, and the separating space still stands in front of the name.
    EXPECT_EQ(health.DisplayNameWithPrefix(), " Max Health");
}

TEST(StatType, NumbersAreFixed) {
    // Authored data refers to these numbers.
    const std::pair<StatType, int> cases[] = {
        {StatType::MaxHealth, 0},
        {StatType::AttackSpeedModifier, 4},
        {StatType::ProjectileSpeed, 9},
        {StatType::PickUpRangeModifier, 15},
        {StatType::Damage, 17},
        {StatType::MaxHealthModifier, 19},
        {StatType::Knockback, 22},
        {StatType::WeaponMinigunRicochet, 23},
        {StatType::WeaponDamageAreaSlow, 29},
    };
    for (auto [type, number] : cases)
        EXPECT_EQ(static_cast<int>(type), number) << StatTypeName(type);
    EXPECT_EQ(StatTypeName(StatType::WeaponSpinningBladeAmount), "WeaponSpinningBladeAmount");
    // A number without a name gives empty text instead of a read beyond the name table.
    EXPECT_EQ(StatTypeName(static_cast<StatType>(30)), "");
}

TEST(StatType, PercentageStatsAreTheModifiersPlusProjectileSpeedAndDuration) {
    // Walks the whole name table by index, so a newly added type is checked without a change here.
    for (std::size_t i = 0; i < kStatTypeNames.size(); ++i) {
        const auto type = static_cast<StatType>(i);
        const std::string_view name = StatTypeName(type);
        // The expectation comes from the name: a type ending in "Modifier" must be a percentage,
        // and any other percentage type has to be listed here.
        const bool percent =
            name.ends_with("Modifier") || type == StatType::ProjectileSpeed || type == StatType::Duration;
        EXPECT_EQ(IsPercentage(type), percent) << name;
    }
}
