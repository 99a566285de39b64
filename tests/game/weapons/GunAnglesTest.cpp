/*
 * Measures where guns send their projectiles: the angle of each within the fan, and for side guns
 * which flank it leaves from. The fan tests mount a gun, let FirstAttackAngles step the world and
 * collect each projectile's turn from the muzzle, and compare the list in order of creation. The
 * side gun fixture builds a turned car with a weapon slot and equips the gun by hand; the first
 * tick then creates the mirrored twin that the tests look at.
 */
#include "WeaponTestKit.h"

#include "engine/core/Random.h"
#include "game/weapons/WeaponControllerShotgun.h"
#include "game/weapons/WeaponControllerSide.h"
#include "game/weapons/WeaponSlot.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using engine::Vector3;
using weaponkit::kStep;
using weaponkit::TestStats;

namespace {

struct AngleCase {
    const char* name;
    std::int16_t burstCount;
    std::int16_t burstCycles;
    float burstInterval;
    float spread;
    // Extra pellets from the stat. Fractions are dropped: 2.7 on a burst of 4 gives 6 pellets.
    float shotgunAmount;
    bool shotgun;
    std::vector<float> angles; // in the order the projectiles are made
};

class GunAnglesTest : public ::testing::TestWithParam<AngleCase> {
protected:
    engine::World world;
    TestStats stats;
    Weapon record;
};

// Every projectile's turn from its muzzle, for all shots of the first attack.
template <class Gun> std::vector<float> FirstAttackAngles(engine::World& world, Gun* gun) {
    gun->requiresTarget = false;
    std::vector<float> angles;
    // 40 steps are 0.8 s, enough for a timed burst of three at 0.1 s. The fan cases use a fire
    // interval of 10 s, so no second attack gets in.
    for (int step = 0; step < 40; ++step) {
        world.Tick(kStep);
        for (Bullet* shot : weaponkit::Shots()) {
            angles.push_back(weaponkit::TurnFromMuzzle(*gun->Muzzle(), shot->transform()));
            // Removed once measured, so that the next step does not list the same projectile
            // again.
            engine::Destroy(shot->gameObject());
        }
    }
    return angles;
}

TEST_P(GunAnglesTest, ProjectilesLeaveAtTheirPlaceInTheFan) {
    const AngleCase& c = GetParam();
    // Much longer than the steps collected, which limits the result to a single attack.
    record.FireInterval = 10.0f;
    record.RotationSpeed = 0.0f;
    record.BurstCount = c.burstCount;
    record.BurstCycles = c.burstCycles;
    record.BurstInterval = c.burstInterval;
    record.BulletSpreadHorizontal = c.spread;
    stats.Set(StatType::WeaponShotgunAmount, c.shotgunAmount);
    const engine::Template shot = weaponkit::ShotTemplate<Bullet>();
    std::vector<float> angles =
        c.shotgun
            ? FirstAttackAngles(world, weaponkit::Mount<WeaponControllerShotgun>(record, stats, {}, shot))
            : FirstAttackAngles(world,
                                weaponkit::Mount<WeaponControllerBulletBased>(record, stats, {}, shot));
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(angles.size(), c.angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], c.angles[i], 1e-3f) << "projectile " << i;
}

// A fan is centred on the muzzle: five shots over 40 degrees run from -20 in steps of 40 / 4 = 10.
// Single burst shots take -15 + 30 * index / 2, so untimed indices 2, 1, 0 give 15, 0, -15 and
// timed indices 3, 2, 1 give 30, 15, 0. Six shotgun pellets instead of four widen 30 degrees to 30
// * 6 / 4 = 45, starting from the same -15 and lying 9 apart.
INSTANTIATE_TEST_SUITE_P(
    Fans, GunAnglesTest,
    ::testing::Values(AngleCase{"SingleShot", 1, 1, 0, 0, 0, false, {0}},
                      AngleCase{"FanOfFive", 5, 1, 0, 40, 0, false, {-20, -10, 0, 10, 20}},
                      // Single shots of one attack sweep the fan by their burst index.
                      AngleCase{"UntimedBurstSweeps", 1, 3, 0, 30, 0, false, {15, 0, -15}},
                      AngleCase{"TimedBurstSweeps", 1, 3, 0.1f, 30, 0, false, {30, 15, 0}},
                      AngleCase{"FanPerBurstShot", 3, 2, 0, 20, 0, false, {-10, 0, 10, -10, 0, 10}},
                      AngleCase{"ShotgunAsRecorded", 4, 1, 0, 30, 0, true, {-15, -5, 5, 15}},
                      // Extra pellets widen the fan on one side only.
                      AngleCase{"ShotgunExtraPellets", 4, 1, 0, 30, 2.7f, true, {-15, -6, 3, 12, 21, 30}},
                      AngleCase{"ShotgunWithoutSpread", 3, 1, 0, 0, 0, true, {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(GunRandomSpread, EveryProjectileTakesARandomPlaceWithinTheFan) {
    engine::World world;
    engine::Random::InitState(3);
    TestStats stats;
    Weapon record;
    record.FireInterval = 0.0f; // every step
    record.RotationSpeed = 0.0f;
    record.BurstCount = 3;
    record.BulletSpreadHorizontal = 20.0f;
    record.BulletSpreadIsRandom = true;
    auto* gun =
        weaponkit::Mount<WeaponControllerBulletBased>(record, stats, {}, weaponkit::ShotTemplate<Bullet>());
    const std::vector<float> angles = FirstAttackAngles(world, gun);
    // An attack in each of the 40 steps with 3 projectiles apiece.
    ASSERT_EQ(angles.size(), 120u);
    float low = 0.0f;
    float high = 0.0f;
    for (float a : angles) {
        ASSERT_GE(a, -10.0f - 1e-3f);
        ASSERT_LE(a, 10.0f + 1e-3f);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    // Besides staying within 10 degrees either way, the draws must nearly fill that range; a
    // constant or one-sided spread would fail here. The fixed seed keeps the outcome the same on
    // each run.
    EXPECT_LT(low, -8.0f);
    EXPECT_GT(high, 8.0f);
}

// Equips a side gun on a car that is turned, so that positions along the car's own axes and the
// world's cannot be confused.
struct SideGunTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;
    WeaponSlot* slot = nullptr;
    WeaponControllerSide* gun = nullptr;

    SideGunTest() {
        weaponkit::DefineLayers();
        record.FireInterval = 0.1f;
        record.RotationSpeed = 0.0f;
        record.Model = engine::Template(
            "SideGun", [](engine::GameObject& root) { weaponkit::BuildWeapon<WeaponControllerSide>(root); });
        // A car turned a quarter to the left, its side mount 1.2 to its right.
        engine::GameObject* car = world.CreateGameObject("Car");
        car->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
        engine::GameObject* mount = world.CreateGameObject("WeaponSlot", &car->transform());
        mount->transform().SetLocalPosition({1.2f, 0.5f, 0.0f});
        mount->transform().SetLocalRotation(weaponkit::MountRotation());
        slot = mount->AddComponent<WeaponSlot>();
        slot->slotType = WeaponSlotType::side;
        // Equipped as the car does it.
        engine::GameObject* made =
            record.Model.Instantiate(mount->transform().position(), weaponkit::MountRotation());
        gun = made->GetComponent<WeaponControllerSide>();
        // The references are filled in after instantiation but before the first tick, in which the
        // gun makes its twin and begins to attack.
        gun->WeaponData = &record;
        gun->WeaponSlot = slot;
        gun->runStats = &stats.controller;
        gun->requiresTarget = false;
        gun->bulletPrefab = weaponkit::ShotTemplate<Bullet>();
        slot->SetEquippedWeapon(gun);
    }
};

TEST_F(SideGunTest, TheTwinSitsMirroredOnTheOtherFlankAndNeverFiresByItself) {
    // The twin does not exist until the gun has had its first tick.
    world.Tick(kStep);
    WeaponControllerSide* twin = gun->PassiveWeaponController();
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->IsPassive);
    EXPECT_EQ(twin->WeaponData, &record);
    EXPECT_EQ(twin->WeaponSlot.Get(), slot);
    EXPECT_EQ(twin->PassiveWeaponController(), nullptr) << "a twin makes no twin of its own";
    // Negative x mirrors the model. In the car's own axes the mount at (1.2, 0.5) has its
    // counterpart at (-1.2, 0.5), which the quarter turn carries to (-0.5, -1.2).
    EXPECT_EQ(twin->transform().localScale(), Vector3(-1, 1, 1));
    // The car faces -x; its right flank is +y, so the mount sits at y = 1.2 and the twin at -1.2.
    EXPECT_EQ(gun->transform().position(), Vector3(-0.5f, 1.2f, 0));
    EXPECT_EQ(twin->transform().position(), Vector3(-0.5f, -1.2f, 0));
    // Still zero after a step, as the twin has not run an attack cycle of its own.
    EXPECT_EQ(twin->AttackCooldown(), 0.0f);
}

TEST_F(SideGunTest, ShotsAlternateBetweenTheMuzzlesStartingWithItsOwn) {
    std::vector<float> sides;
    for (int step = 0; step < 25; ++step) {
        world.Tick(kStep);
        for (Bullet* shot : weaponkit::Shots()) {
            sides.push_back(shot->transform().position().y);
            EXPECT_EQ(shot->Controller.Get(), gun) << "the active gun keeps both sides' totals";
            engine::Destroy(shot->gameObject());
        }
    }
    // 0.1 s is 5 steps, so 25 steps hold attacks at 1, 6, 11, 16 and 21.
    ASSERT_EQ(sides.size(), 5u);
    for (std::size_t i = 0; i < sides.size(); ++i)
        EXPECT_EQ(sides[i] > 0.0f, i % 2 == 0) << "shot " << i << " at y " << sides[i];
    EXPECT_NEAR(sides[3], -1.2f, 1e-4f) << "from the twin's muzzle";
}

TEST_F(SideGunTest, BothGunsPointWhereTheMountPointsEveryFrame) {
    world.Tick(kStep);
    // Knocks the gun 45 degrees off its mount; the next tick has to bring both guns back into line
    // with the slot.
    gun->transform().SetRotation(engine::Quaternion::Euler(0, 0, 45) * gun->transform().rotation());
    world.Tick(kStep);
    const Vector3 nose = slot->transform().forward();
    EXPECT_EQ(gun->transform().forward(), nose);
    EXPECT_EQ(gun->PassiveWeaponController()->transform().forward(), nose);
    EXPECT_EQ(nose, Vector3(-1, 0, 0));
}

} // namespace
