/*
 * Checks the figures a weapon derives from its record and the run's stats: damage, boss damage,
 * intervals and critical values. Nothing is ticked or fired; each test mounts a weapon, sets stats
 * and reads the results directly. The modifiers are percentages, with 100 as no change, and flat
 * damage bonuses are multiplied by the fire interval before they are added.
 */
#include "WeaponTestKit.h"

#include "game/weapons/WeaponControllerBulletBased.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace game;
using weaponkit::TestStats;

namespace {

using Stats = std::vector<std::pair<StatType, float>>;

// One row of the table: the inputs, then the four expected results. The name becomes part of the
// test's name, so it must be unique and hold no spaces or punctuation.
struct NumberCase {
    const char* name;
    Weapon record;
    Stats stats;
    float damage;
    float bossDamage;
    float attackInterval;
    float burstInterval;
};

Weapon Record(float damage, float fireInterval, float burstInterval = 0.0f) {
    Weapon w;
    w.Damage = damage;
    w.FireInterval = fireInterval;
    w.BurstInterval = burstInterval;
    return w;
}

class WeaponNumbersTest : public ::testing::TestWithParam<NumberCase> {
protected:
    engine::World world;
    TestStats stats;
};

TEST_P(WeaponNumbersTest, FollowTheRecordAndTheRunStats) {
    const NumberCase& c = GetParam();
    for (auto [type, value] : c.stats)
        stats.Set(type, value);
    // The weapon goes on reading the record it was given; this one belongs to the test parameter,
    // which outlives the test body.
    auto* weapon = weaponkit::Mount<WeaponControllerBulletBased>(c.record, stats);

    EXPECT_FLOAT_EQ(weapon->damage(), c.damage);
    EXPECT_FLOAT_EQ(weapon->bossDamage(), c.bossDamage);
    EXPECT_FLOAT_EQ(weapon->attackInterval(), c.attackInterval);
    EXPECT_FLOAT_EQ(weapon->burstInterval(), c.burstInterval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponNumbersTest,
    ::testing::Values(
        NumberCase{"PlainRecord", Record(10, 0.5f), {}, 10, 10, 0.5f, 0},
        // Flat damage counts per second of fire interval.
        NumberCase{"FlatDamagePerInterval", Record(10, 0.5f), {{StatType::Damage, 5}}, 12.5f, 12.5f, 0.5f, 0},
        NumberCase{"DamagePercent", Record(10, 0.5f), {{StatType::DamageModifier, 150}}, 15, 15, 0.5f, 0},
        // Boss damage builds on damage: (12.5 + 4 * 0.5) * 2.
        NumberCase{"BossOnTop",
                   Record(10, 0.5f),
                   {{StatType::Damage, 5}, {StatType::BossDamage, 4}, {StatType::BossDamageModifier, 200}},
                   12.5f,
                   29,
                   0.5f,
                   0},
        NumberCase{"DoubleAttackSpeed",
                   Record(10, 0.5f, 0.1f),
                   {{StatType::AttackSpeedModifier, 200}},
                   10,
                   10,
                   0.25f,
                   0.05f},
        NumberCase{"TimedBurst", Record(10, 1, 0.1f), {}, 10, 10, 1, 0.1f},
        // Penalties that take attack speed to 0 or below slow the weapon to a hundredth, never stop it.
        NumberCase{"AttackSpeedAtZero",
                   Record(10, 0.5f, 0.1f),
                   {{StatType::AttackSpeedModifier, 0}},
                   10,
                   10,
                   50,
                   10},
        NumberCase{
            "AttackSpeedBelowZero", Record(10, 0.5f), {{StatType::AttackSpeedModifier, -40}}, 10, 10, 50, 0},
        // Without a fire interval flat damage adds nothing and the weapon may fire every step.
        NumberCase{"NoInterval", Record(8, 0), {{StatType::Damage, 5}}, 8, 8, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Record leaves the critical modifier at its default, which supplies the 2 in the sums below. Flat
// critical damage is scaled by the interval and added before the percentage applies: (4 + 20) x
// 1.52 = 36.48.
TEST(WeaponNumbers, CriticalDamageAddsTheRecordModifierToTheStatPercentage) {
    engine::World world;
    TestStats stats;
    Weapon record = Record(10, 0.5f);
    auto* weapon = weaponkit::Mount<WeaponControllerBulletBased>(record, stats);

    stats.Set(StatType::CritDamageModifier, 150);
    EXPECT_FLOAT_EQ(weapon->criticalDamage(20), 30.4f); // 20 * (2 + 150) / 100
    stats.Set(StatType::CritDamage, 8);
    EXPECT_FLOAT_EQ(weapon->criticalDamage(20), 36.48f); // (8 * 0.5 + 20) * 152 / 100

    // Set after mounting and still counted: 5 from the record plus 10 from the stat.
    record.CriticalChance = 5;
    stats.Set(StatType::CritChance, 10);
    EXPECT_FLOAT_EQ(weapon->criticalChance(), 15);
}

TEST(WeaponNumbers, AreaTickIntervalShortensWithAttackSpeed) {
    engine::World world;
    TestStats stats;
    Weapon record = Record(10, 1);
    record.AoeTickRate = 0.5f;
    auto* weapon = weaponkit::Mount<WeaponControllerBulletBased>(record, stats);
    EXPECT_FLOAT_EQ(weapon->AoeTickInterval(), 0.5f);
    stats.Set(StatType::AttackSpeedModifier, 125);
    // The tick interval is divided by attack speed like the fire interval: 0.5 / 1.25 = 0.4.
    EXPECT_FLOAT_EQ(weapon->AoeTickInterval(), 0.4f);
}

} // namespace
