/*
 * Calls HitTarget on single targets and checks what one hit does: the damage dealt, the critical
 * mark, the push and the weapon's running totals. The world is not ticked here, so no shot flies
 * and nothing happens between a call and its checks. Stats and record are changed after the gun is
 * mounted, and the next hit already works with the new values.
 */
#include "WeaponTestKit.h"

#include "engine/core/Random.h"
#include "game/weapons/WeaponControllerBulletBased.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector2;
using weaponkit::Dummy;
using weaponkit::SpawnEnemy;
using weaponkit::TestStats;

namespace {

struct HitTargetTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;
    WeaponController* gun = nullptr;

    HitTargetTest() {
        // A fixed seed makes the chance rolls repeat from run to run.
        engine::Random::InitState(11);
        record.Damage = 10.0f;
        record.FireInterval = 0.5f;
        gun = weaponkit::Mount<WeaponControllerBulletBased>(record, stats);
    }
    Dummy* MakeDummy(float health = 100.0f) {
        auto* dummy = world.CreateGameObject("Dummy")->AddComponent<Dummy>();
        dummy->health = health;
        return dummy;
    }
};

struct InstaKillCase {
    Enemy::EnemyType type;
    bool dies;
    float healthLeft;
};

class InstaKillTest : public HitTargetTest, public ::testing::WithParamInterface<InstaKillCase> {};

TEST_P(InstaKillTest, OnlyOrdinaryZombiesFallToIt) {
    const InstaKillCase& c = GetParam();
    stats.Set(StatType::InstaKillChance, 100.0f);
    // Separates the two outcomes: a boss loses 10 x 300 / 100 = 30 and ends at 970, while an
    // ordinary zombie is destroyed with its health still at 1000.
    stats.Set(StatType::BossDamageModifier, 300.0f);
    Enemy* zombie = SpawnEnemy({0, 5}, 1000.0f, c.type);
    gun->HitTarget(*zombie, {0, 1}, 1.0f);
    EXPECT_EQ(zombie->gameObject()->IsDestroying(), c.dies);
    EXPECT_FLOAT_EQ(zombie->CurrentHealth(), c.healthLeft);
    EXPECT_FLOAT_EQ(gun->TotalDamage(), 1000.0f - c.healthLeft) << "an insta-kill counts no damage";
}

INSTANTIATE_TEST_SUITE_P(Types, InstaKillTest,
                         ::testing::Values(InstaKillCase{Enemy::EnemyType::normal, true, 1000.0f},
                                           // Bosses take their boss damage in the same call.
                                           InstaKillCase{Enemy::EnemyType::miniBoss, false, 970.0f},
                                           InstaKillCase{Enemy::EnemyType::endBoss, false, 970.0f}));

TEST_F(HitTargetTest, BossesTakeBossDamageOthersPlainDamage) {
    stats.Set(StatType::BossDamage, 4.0f);
    Enemy* walker = SpawnEnemy({0, 5});
    Enemy* boss = SpawnEnemy({0, 6}, 100.0f, Enemy::EnemyType::miniBoss);
    gun->HitTarget(*walker, {0, 1}, 1.0f);
    gun->HitTarget(*boss, {0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(walker->CurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 88.0f); // 10 + 4 x 0.5
}

TEST_F(HitTargetTest, ACriticalHitIsMarkedAndDealsCriticalDamage) {
    stats.Set(StatType::CritChance, 100.0f);
    stats.Set(StatType::CritDamageModifier, 150.0f);
    Dummy* dummy = MakeDummy();
    gun->HitTarget(*dummy, {1, 0}, 0.5f);
    ASSERT_EQ(dummy->hits.size(), 1u);
    // The percentage is 2 from the record's default plus 150 from the stat, so 10 becomes 15.2;
    // the hit's own factor of 0.5 then halves it to 7.6.
    EXPECT_FLOAT_EQ(dummy->hits[0].first, 10.0f * 1.52f * 0.5f);
    EXPECT_TRUE(dummy->hits[0].second);
}

TEST_F(HitTargetTest, ChancesOfZeroNeverComeUp) {
    // Health far above the 20,000 damage of 2000 hits keeps the dummy alive through the loop.
    Dummy* dummy = MakeDummy(1e9f);
    for (int i = 0; i < 2000; ++i)
        gun->HitTarget(*dummy, {1, 0}, 1.0f);
    for (const auto& [amount, critical] : dummy->hits) {
        ASSERT_FALSE(critical);
        ASSERT_FLOAT_EQ(amount, 10.0f);
    }
}

TEST_F(HitTargetTest, ALethalHitCountsOnlyTheHealthLeftAsEffective) {
    Dummy* dummy = MakeDummy(4.0f);
    gun->HitTarget(*dummy, {1, 0}, 1.0f);
    gun->HitTarget(*MakeDummy(), {1, 0}, 1.0f);
    // Both hits deal 10, but the first finds only 4 health to take: 10 + 10 in total, 4 + 10
    // effective.
    EXPECT_FLOAT_EQ(gun->TotalDamage(), 20.0f);
    EXPECT_FLOAT_EQ(gun->EffectiveDamage(), 14.0f);
}

TEST_F(HitTargetTest, TheTargetIsPushedAlongTheDirectionByTheRecordsKnockback) {
    record.Knockback = 10.0f;
    Dummy* dummy = MakeDummy();
    // The direction is normalised before the knockback scales it: (3, 4) has length 5, giving
    // (0.6, 0.8) x 10 = (6, 8).
    gun->HitTarget(*dummy, {3, 4}, 1.0f);
    gun->HitTarget(*dummy, {0, 1e-6f}, 1.0f);
    ASSERT_EQ(dummy->pushes.size(), 2u);
    EXPECT_EQ(dummy->pushes[0], Vector2(6, 8));
    EXPECT_EQ(dummy->pushes[1], Vector2(0, 0)) << "a direction too short to normalise pushes nothing";
}

} // namespace
