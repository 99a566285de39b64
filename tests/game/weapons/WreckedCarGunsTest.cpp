#include "WeaponTestKit.h"

#include "game/core/NimboGameStateManager.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

using namespace game;
using weaponkit::kStep;
using weaponkit::TestStats;

namespace {

// A gun that fires wherever it points, every second, and counts its shots.
struct CountingGun : WeaponController {
    int shots = 0;
    void FixedUpdate() override { TargetingAttackCycle(); }
    void Shoot(int index) override {
        ++shots;
        WeaponController::Shoot(index);
    }
};

} // namespace

// Even while the game runs on (a menu closing over the wreck, say), a wrecked car's guns stay
// silent until it is revived.
TEST(WreckedCarGunsTest, FallSilentUntilTheCarIsRevived) {
    engine::World world;
    TestStats stats;
    Weapon record;
    record.FireInterval = 1.0f;
    record.RotationSpeed = 0.0f;
    world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
    Player* car = world.CreateGameObject("Car")->AddComponent<Player>();
    auto* gun = weaponkit::Mount<CountingGun>(record, stats);
    gun->requiresTarget = false;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            world.Tick(kStep);
    };
    run(2.0f);
    const int firing = gun->shots;
    ASSERT_GT(firing, 0);
    car->Die();
    run(3.0f);
    EXPECT_EQ(gun->shots, firing);
    car->Revive();
    run(2.0f);
    EXPECT_GT(gun->shots, firing);
}
