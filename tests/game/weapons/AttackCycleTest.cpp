/*
 * Checks the attack cycle of WeaponController by the physics steps at which attacks start, fire
 * and stop. RecordingGun overrides those stages to note the step and passes each call on to the
 * base class, so the real cycle runs underneath. Tests fill in the record, mount the gun and
 * advance with Step; at 0.02 s per step, 0.1 s is 5 steps and 0.5 s is 25. The fixture's state
 * manager supplies the pauses.
 */
#include "WeaponTestKit.h"

#include "engine/core/Time.h"
#include "game/core/NimboGameStateManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using weaponkit::kStep;
using weaponkit::TestStats;

namespace {

// A burst index and the step it was fired in. The defaulted equality lets whole vectors of shots
// be compared at once.
struct Shot {
    int index;
    long step;
    bool operator==(const Shot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable shots on a failure
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shot& s) {
    return out << "{" << s.index << " @" << s.step << "}";
}

// Physics steps counted from 1.
long Step1() {
    // While the first step is running the count is still 0, so one is added to make that step
    // number 1.
    return engine::Time::fixedStepCount() + 1;
}

// A weapon that fires wherever it points and notes every shot and attack with its physics step.
struct RecordingGun : WeaponController {
    std::vector<Shot> shots;
    std::vector<long> starts;
    std::vector<long> stops;
    void FixedUpdate() override { TargetingAttackCycle(); }
    void StartAttack() override {
        starts.push_back(Step1());
        WeaponController::StartAttack();
    }
    void Shoot(int index) override {
        shots.push_back({index, Step1()});
        WeaponController::Shoot(index);
    }
    void StopAttack() override {
        stops.push_back(Step1());
        WeaponController::StopAttack();
    }
};

struct AttackCycleTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;
    // Built from world in a member initialiser, so world has to stay declared above it.
    NimboGameStateManager* states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();

    AttackCycleTest() { record.FireInterval = 1.0f; }
    RecordingGun* Mount() {
        auto* gun = weaponkit::Mount<RecordingGun>(record, stats);
        // These tests mostly have no enemies about, and the gun should attack all the same; the
        // missing-target test turns this back on.
        gun->requiresTarget = false;
        record.RotationSpeed = 0.0f;
        return gun;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Tick(kStep);
    }
};

TEST_F(AttackCycleTest, AnUntimedBurstFiresEveryShotInOneStepCountingDownToZero) {
    record.BurstCycles = 3;
    auto* gun = Mount();
    Step();
    // An untimed burst of three runs through indices 2, 1 and 0 within step 1, and the cycle
    // counter then rests at -1.
    EXPECT_EQ(gun->shots, (std::vector<Shot>{{2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(gun->stops, std::vector<long>{1});
    EXPECT_FALSE(gun->IsAttacking());
    EXPECT_EQ(gun->CurrentBurstCycle(), -1);
}

TEST_F(AttackCycleTest, ATimedBurstWaitsOneIntervalFirstThenSpacesItsShots) {
    record.BurstCycles = 3;
    record.BurstInterval = 0.1f;
    auto* gun = Mount();
    Step(20);
    ASSERT_EQ(gun->shots.size(), 3u);
    // A timed burst counts 3, 2, 1, one higher than an untimed one, which also shifts any spread
    // that depends on the index.
    EXPECT_EQ(gun->shots[0].index, 3);
    EXPECT_EQ(gun->shots[1].index, 2);
    EXPECT_EQ(gun->shots[2].index, 1);
    // 0.1 s is 5 steps, so the first shot falls about step 1 + 5. One step of slack covers float
    // rounding in the timer.
    EXPECT_NEAR(gun->shots[0].step, 6, 1) << "one burst interval after the attack began";
    EXPECT_EQ(gun->shots[1].step - gun->shots[0].step, 5);
    EXPECT_EQ(gun->shots[2].step - gun->shots[1].step, 5);
    EXPECT_TRUE(gun->stops.empty()) << "a timed burst ends without a stop";
    EXPECT_TRUE(gun->IsAttacking());
}

TEST_F(AttackCycleTest, AfterATimedBurstTheNextAttacksFirstShotComesAtOnce) {
    record.BurstCycles = 2;
    record.BurstInterval = 0.1f;
    record.FireInterval = 0.5f;
    auto* gun = Mount();
    Step(60);
    ASSERT_EQ(gun->starts.size(), 3u);
    ASSERT_GE(gun->shots.size(), 4u);
    // 0.5 s is 25 steps, so attacks start at 1, 26 and 51. Only the first waits a burst interval
    // before firing.
    EXPECT_EQ(gun->starts[1], 26);
    EXPECT_EQ(gun->shots[2].step, 26) << "the second attack's first shot";
    EXPECT_EQ(gun->shots[3].step, 31);
}

TEST_F(AttackCycleTest, TheAttackIntervalRunsFromPreparationToPreparation) {
    // Attacks every 0.2 s though a burst needs longer: each new attack restarts the count.
    record.FireInterval = 0.2f;
    record.BurstCycles = 3;
    record.BurstInterval = 0.1f;
    auto* gun = Mount();
    Step(41);
    EXPECT_EQ(gun->starts, (std::vector<long>{1, 11, 21, 31, 41}));
    // The attack at step 11 fires index 3 at once and index 2 about step 16. Index 1 would be due
    // about step 21, when the next attack restarts the burst.
    for (const Shot& shot : gun->shots)
        EXPECT_NE(shot.index, 1) << "never reaches its last shot at step " << shot.step;
}

TEST_F(AttackCycleTest, AWindUpDelaysTheAttackButNotTheInterval) {
    record.FireInterval = 0.5f;
    auto* gun = Mount();
    gun->prewarmDuration = 0.1f;
    Step(35);
    ASSERT_EQ(gun->starts.size(), 2u);
    EXPECT_NEAR(gun->starts[0], 7, 1) << "0.1 s after its preparation in step 1";
    // Preparations are 25 steps apart, and so are the starts. If the interval ran from the start
    // of the attack, the wind-up would stretch this to about 30.
    EXPECT_EQ(gun->starts[1] - gun->starts[0], 25);
    ASSERT_EQ(gun->shots.size(), 2u);
    EXPECT_LE(gun->shots[0].step - gun->starts[0], 1) << "fires in the step after the wind-up";
}

TEST_F(AttackCycleTest, AWindUpEndingDuringAPauseWaitsForPlay) {
    auto* gun = Mount();
    gun->prewarmDuration = 0.1f;
    Step();
    states->SetState(GameState::Paused);
    // 0.6 s, well past the end of the 0.1 s wind-up, which must not start the attack while paused.
    Step(30);
    EXPECT_TRUE(gun->starts.empty());
    EXPECT_FALSE(gun->enabled());
    states->SetState(GameState::Gameplay);
    Step(2);
    ASSERT_EQ(gun->starts.size(), 1u);
    EXPECT_EQ(gun->shots.size(), 1u);
}

TEST_F(AttackCycleTest, APausedWeaponNeitherCoolsDownNorFires) {
    record.FireInterval = 0.2f;
    auto* gun = Mount();
    Step();
    const float cooldown = gun->AttackCooldown();
    states->SetState(GameState::GameplayMenu);
    Step(50);
    // Compared exactly, since a paused weapon should not touch its cooldown at all. The 50 steps
    // would otherwise cover five attack intervals.
    EXPECT_EQ(gun->AttackCooldown(), cooldown);
    EXPECT_EQ(gun->starts.size(), 1u);
}

TEST_F(AttackCycleTest, AMissingTargetStopsARunningAttackWhenTheTemplateSaysSo) {
    record.BurstCycles = 5;
    record.BurstInterval = 0.1f;
    auto* gun = Mount();
    gun->requiresTarget = true;
    gun->stopAttackOnMissingTarget = true;
    Enemy* zombie = weaponkit::SpawnEnemy({0, 10});
    // Stops in mid-burst: the first shot falls about step 6 and the fifth would come about step
    // 26.
    Step(8);
    ASSERT_TRUE(gun->IsAttacking());
    engine::Destroy(zombie->gameObject());
    Step();
    EXPECT_FALSE(gun->IsAttacking());
    EXPECT_EQ(gun->stops.size(), 1u);
}

TEST_F(AttackCycleTest, EventsComeInOrderWithEveryShot) {
    record.BurstCycles = 2;
    auto* gun = Mount();
    std::vector<std::string> seen;
    gun->OnAttackStart.Add([&] { seen.push_back("start"); });
    gun->OnShoot.Add([&] { seen.push_back("shoot"); });
    gun->OnAttackStop.Add([&] { seen.push_back("stop"); });
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "shoot", "shoot", "stop"}));
}

} // namespace
