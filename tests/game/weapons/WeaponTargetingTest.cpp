/*
 * Steps a physics world by hand and checks which enemy a weapon holds, how it turns and when it
 * attacks. The tests adjust a shared Weapon record, mount an AimingGun that points at that record,
 * spawn enemies and step. An enemy moved or destroyed between two steps shows its effect on the
 * gun in the next one.
 */
#include "WeaponTestKit.h"

#include "game/weapons/WeaponControllerBulletBased.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector2;
using engine::Vector3;
using weaponkit::kStep;
using weaponkit::SpawnEnemy;
using weaponkit::TestStats;

namespace {

// A weapon that runs the aim-and-fire cycle and only notes its attacks.
struct AimingGun : WeaponController {
    int attacks = 0;
    void FixedUpdate() override { TargetingAttackCycle(); }
    // Counts first, then hands on to the base attack, so the cycle runs on as in a plain
    // WeaponController.
    void StartAttack() override {
        ++attacks;
        WeaponController::StartAttack();
    }
};

struct WeaponTargetingTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;

    WeaponTargetingTest() {
        record.FireInterval = 1.0f;
        record.Range = 30.0f;
    }
    AimingGun* Mount() { return weaponkit::Mount<AimingGun>(record, stats); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Tick(kStep);
    }
};

TEST_F(WeaponTargetingTest, TheNearestZombieInRangeIsChosenWhereverTheQueryListsIt) {
    for (bool nearestFirst : {true, false}) {
        // The kit builds into World::Current(), so this inner world must be the current one for
        // its Tick to reach the gun and the enemies.
        engine::World round;
        TestStats runStats;
        auto* gun = weaponkit::Mount<AimingGun>(record, runStats);
        Enemy* near = nullptr;
        if (nearestFirst) near = SpawnEnemy({0, 5});
        SpawnEnemy({0, 12});
        SpawnEnemy({-9, 9});
        SpawnEnemy({40, 0}); // out of range
        // Also 5 units away, as 3-4-5, but now spawned last.
        if (!nearestFirst) near = SpawnEnemy({3, -4});
        round.Tick(kStep);
        ASSERT_NE(gun->Target(), nullptr) << nearestFirst;
        EXPECT_EQ(gun->Target(), near->IncomingAttackPoint().gameObject()) << nearestFirst;
    }
}

TEST_F(WeaponTargetingTest, ATargetIsKeptUpToATenthBeyondRangeThenTheNearestIsTaken) {
    record.RotationSpeed = 0.0f;
    auto* gun = Mount();
    Enemy* first = SpawnEnemy({0, 10});
    Step();
    ASSERT_EQ(gun->Target(), first->IncomingAttackPoint().gameObject());

    Enemy* other = SpawnEnemy({0, 20});
    first->transform().SetPosition({0, 32.9f, 0}); // within 1.1 x 30
    Step();
    EXPECT_EQ(gun->Target(), first->IncomingAttackPoint().gameObject()) << "kept though another is nearer";

    // 33.2 is past the limit of 33, so the search runs again and finds the enemy at 20.
    first->transform().SetPosition({0, 33.2f, 0});
    Step();
    EXPECT_EQ(gun->Target(), other->IncomingAttackPoint().gameObject());
}

TEST_F(WeaponTargetingTest, ADestroyedTargetCountsAsNone) {
    auto* gun = Mount();
    Enemy* first = SpawnEnemy({0, 10});
    Enemy* second = SpawnEnemy({0, 15});
    Step();
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(gun->Target(), second->IncomingAttackPoint().gameObject());
}

TEST_F(WeaponTargetingTest, TheWeaponTurnsAtItsSpeedAndIsHeldReadyUntilWithinThreeDegrees) {
    record.RotationSpeed = 50.0f; // one degree a step
    auto* gun = Mount();
    SpawnEnemy({20, 0}); // a quarter turn to the right of the muzzle
    Step();
    EXPECT_NEAR(gun->DegreesGapToTargetRotation(), -89.0f, 1e-3f);
    // One step plus 85 makes 86 of the 90 degrees.
    Step(85); // 4 degrees still to go
    EXPECT_EQ(gun->attacks, 0);
    EXPECT_EQ(gun->AttackCooldown(), 0.0f) << "held at 0 while not aligned";
    Step();
    EXPECT_EQ(gun->attacks, 1) << "fires in the first step within 3 degrees";
    // The full interval, as no step time has been taken off it yet.
    EXPECT_NEAR(gun->AttackCooldown(), 1.0f, 1e-5f);
    const Vector3 f = gun->transform().forward();
    EXPECT_NEAR(Vector2::Angle({f.x, f.y}, {1, 0}), 3.0f, 1e-2f);
}

TEST_F(WeaponTargetingTest, WithoutATargetNothingFiresAndTheCooldownWaitsAtZero) {
    auto* gun = Mount();
    // 31 lies between Range and the 33 at which a held target is dropped: the extra tenth never
    // helps to find a new one.
    SpawnEnemy({0, 31}); // beyond Range: never sought
    Step(10);
    EXPECT_EQ(gun->Target(), nullptr);
    EXPECT_EQ(gun->attacks, 0);
    EXPECT_EQ(gun->AttackCooldown(), 0.0f);
}

TEST_F(WeaponTargetingTest, AWeaponNeedingNoTargetFiresAndSpinsWithProjectileSpeed) {
    record.RotationSpeed = 100.0f;
    stats.Set(StatType::ProjectileSpeed, 150.0f);
    auto* gun = Mount();
    gun->requiresTarget = false;
    Step(10);
    // Ten steps last less than the interval of one second, so only the first shot falls in them.
    EXPECT_EQ(gun->attacks, 1);
    const Vector3 f = gun->transform().forward();
    // ProjectileSpeed is a percentage, so 150 turns the weapon 1.5 times as fast.
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {f.x, f.y}), 10 * kStep * 100.0f * 1.5f, 1e-3f);
}

} // namespace
