/*
 * Mounts damage-area, spinning-blade, particle and permanent weapons in a ticking engine::World
 * and checks when their hits land, how large they grow, where they point and when they end. A test
 * adjusts the fixture's Weapon record and TestStats, mounts a weapon, places dummies or enemies,
 * advances in fixed steps and then compares what was recorded. Steps are 0.02 s long, so 25 of
 * them make half a second. The area helpers and the target builder go through World::Current,
 * which lets a test declare a new World inside a loop and have them act on that one.
 */
#include "WeaponTestKit.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/NimboGameStateManager.h"
#include "game/effects/ParticleEventEmitter.h"
#include "game/weapons/AreaOfEffect.h"
#include "game/weapons/WeaponControllerDamageArea.h"
#include "game/weapons/WeaponControllerParticleBased.h"
#include "game/weapons/WeaponControllerPermanent.h"
#include "game/weapons/WeaponControllerSpinningBlades.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using weaponkit::kStep;
using weaponkit::TestStats;

namespace {

// Something on the zombies' layer that records the hits reaching it, with a body so contacts come.
weaponkit::Dummy* Target(Vector2 at) {
    weaponkit::DefineLayers();
    engine::World& world = engine::World::Current();
    engine::BuildScope scope(world);
    engine::GameObject* object = world.CreateGameObject("Target");
    object->SetLayer(weaponkit::kEnemyLayer);
    object->SetTag(GameTags::Enemy);
    object->transform().SetPosition({at.x, at.y, 0.0f});
    object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* dummy = object->AddComponent<weaponkit::Dummy>();
    // Far more than a test can take off at 10 per hit, so the dummy outlives the run and its hit
    // list stays complete.
    dummy->health = 100000.0f;
    return dummy;
}

// Shared fixture, also the base of BladesTest. The constructor's numbers are chosen to give round
// results, and the tests change single fields before mounting.
struct AreaTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;

    AreaTest() {
        // A fixed seed makes random draws repeat from run to run, so a tolerance cannot fail by
        // chance.
        engine::Random::InitState(3);
        record.Damage = 10.0f;
        record.FireInterval = 1.0f;
        record.AoeRange = 5.0f;
        // Seconds between damage ticks at an attack speed of 100; a speed of 200 halves it to
        // 0.25.
        record.AoeTickRate = 0.5f;
        record.AoeLifetime = 2.0f;
        // For an area this is the growth speed: at 10 units per second the radius reaches the
        // AoeRange of 5 in 0.5 s.
        record.BulletSpeed = 10.0f;
        record.RotationSpeed = 0.0f;
    }
    // An area under a weapon that has no behaviour of its own, lying flat on the ground.
    AreaOfEffect* AreaWeapon(AreaOfEffect::DamageMode mode, bool startWithMaxSize) {
        WeaponController* weapon = weaponkit::Mount<WeaponControllerDamageArea>(record, stats);
        engine::World& current = engine::World::Current();
        engine::BuildScope scope(current);
        engine::GameObject* zone = current.CreateGameObject("Area", &weapon->transform());
        zone->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* trigger = zone->AddComponent<engine::CircleCollider2D>();
        trigger->SetIsTrigger(true);
        auto* area = zone->AddComponent<AreaOfEffect>();
        area->damageMode = mode;
        // True gives the full radius from the beginning; false lets it grow, which only the growth
        // test wants.
        area->startWithMaxSize = startWithMaxSize;
        return area;
    }
    void Run(float seconds) {
        // Rounding, not truncating, matters here: a float quotient such as 0.3 / 0.02 may land
        // just under 15, and a cast alone would then drop a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            engine::World::Current().Tick(kStep);
    }
    // Game times of the hits the target takes over the span.
    std::vector<float> HitTimes(const weaponkit::Dummy& target, float seconds) {
        std::vector<float> times;
        // Starts from the hits already recorded, so only those arriving during this span are
        // timed. Several hits in one step yield the same time several times.
        std::size_t seen = target.hits.size();
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            engine::World::Current().Tick(kStep);
            for (; seen < target.hits.size(); ++seen)
                times.push_back(engine::World::Current().time());
        }
        return times;
    }
    static float Radius(const AreaOfEffect& area) {
        // The cast holds because AreaWeapon puts a circle collider on the zone; with another
        // collider shape it would be undefined behaviour.
        return static_cast<const engine::CircleCollider2D*>(area.TriggerCollider())->radius();
    }
};

TEST_F(AreaTest, StayingZombiesAreHitOnEveryTickOfTheAttackSpeed) {
    for (const float attackSpeed : {100.0f, 200.0f}) {
        // A fresh world per attack speed, so the previous round's area and target cannot add hits
        // to this one.
        engine::World round;
        stats.Set(StatType::AttackSpeedModifier, attackSpeed);
        AreaWeapon(AreaOfEffect::DamageMode::OnStay, true);
        weaponkit::Dummy* inside = Target({2.0f, 0.0f});
        const std::vector<float> times = HitTimes(*inside, 3.0f);
        const float interval = 0.5f * 100.0f / attackSpeed;
        // Stops the test here if too few hits came, since the average below calls front() and
        // back() and divides by the number of gaps.
        ASSERT_GE(times.size(), 4u) << attackSpeed;
        // Ticks fall on physics steps: each gap is within a step of the interval, and they
        // keep the interval on average.
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], interval, kStep + 1e-4f) << attackSpeed << " hit " << i;
        // At 0.25 s a tick falls every 12.5 steps, so single gaps measure 0.24 or 0.26 s.
        // Averaging over the n - 1 gaps between n hits evens this out, and an area that rounded up
        // to 0.26 every time would miss the 0.005 tolerance.
        const float average = (times.back() - times.front()) / static_cast<float>(times.size() - 1);
        EXPECT_NEAR(average, interval, 0.005f) << attackSpeed;
    }
}

TEST_F(AreaTest, EnteringZombiesAreHitOnceInEnterMode) {
    AreaWeapon(AreaOfEffect::DamageMode::OnEnter, true);
    weaponkit::Dummy* inside = Target({2.0f, 0.0f});
    weaponkit::Dummy* outside = Target({20.0f, 0.0f});
    // Spans six tick intervals of 0.5 s, so an area that kept ticking in enter mode would show
    // more than one hit.
    Run(3.0f);
    EXPECT_EQ(inside->hits.size(), 1u);
    EXPECT_TRUE(outside->hits.empty());
    // Pushed away from the area's origin.
    ASSERT_EQ(inside->pushes.size(), 1u);
}

TEST_F(AreaTest, GrowsAtTheProjectileSpeedToFullSizeInHalfASecond) {
    AreaOfEffect* area = AreaWeapon(AreaOfEffect::DamageMode::OnStay, false);
    Run(0.3f);
    // Expected is 10 * 0.3 = 3.0. The radius grows 0.2 per step, so the tolerance allows for being
    // one step early or late.
    EXPECT_NEAR(Radius(*area), 3.0f, 0.25f);
    Run(0.2f);
    EXPECT_NEAR(Radius(*area), 5.0f, 1e-4f);
    // Another second at the same speed would add 10 units; the radius has to stay at its full size
    // instead.
    Run(1.0f);
    EXPECT_NEAR(Radius(*area), 5.0f, 1e-4f);
}

TEST_F(AreaTest, ResizesToItsNewFullSizeWhenTheSizeStatChanges) {
    AreaOfEffect* area = AreaWeapon(AreaOfEffect::DamageMode::OnStay, true);
    Run(0.1f);
    EXPECT_NEAR(Radius(*area), 5.0f, 1e-4f);
    // No tick follows, so the area has to react to the stat change itself and not on its next
    // update. The new radius is 5 * 120 / 100 = 6.
    stats.Set(StatType::SizeModifier, 120.0f);
    EXPECT_NEAR(Radius(*area), 6.0f, 1e-4f);
}

TEST_F(AreaTest, ZombiesKilledInsideAreSkipped) {
    AreaWeapon(AreaOfEffect::DamageMode::OnStay, true);
    weaponkit::Dummy* first = Target({2.0f, 0.0f});
    weaponkit::Dummy* second = Target({-2.0f, 0.0f});
    Run(0.6f);
    ASSERT_EQ(first->hits.size(), 1u);
    // Removes the target between two ticks while it is still inside the area. The first pointer
    // must not be used from here on.
    engine::Destroy(first->gameObject());
    Run(1.0f);
    // With an interval of 0.5 s, the 1.6 s run so far holds ticks at about 0.5, 1.0 and 1.5 s.
    // Losing the first target must neither end the ticking nor shift it.
    EXPECT_EQ(second->hits.size(), 3u);
}

TEST_F(AreaTest, SelfDestroyingAreaLastsItsLifetimeTimesDuration) {
    // The stat is a percentage: a lifetime of 2.0 s becomes 3.0 s. The checks below stand two
    // steps to either side of that, at 2.96 and 3.04 s.
    stats.Set(StatType::Duration, 150.0f);
    WeaponController* weapon = weaponkit::Mount<WeaponControllerDamageArea>(record, stats, {0, -50, 0});
    const engine::Template blast("Blast", [](engine::GameObject& root) {
        root.AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        root.AddComponent<AreaOfEffect>()->selfDestruct = true;
    });
    engine::GameObject* left = blast.Instantiate({10, 10, 0}, Quaternion::identity());
    // This blast is not a child of a weapon, as the one from AreaWeapon is, so it has to be told
    // whose record and stats to use before the first tick.
    left->GetComponent<AreaOfEffect>()->weaponController = weapon;
    // A Ref turns false once its object is destroyed, which lets the end of the area be tested; a
    // raw pointer would be left dangling.
    engine::Ref<AreaOfEffect> area = left->GetComponent<AreaOfEffect>();
    Run(2.96f);
    EXPECT_TRUE(area);
    Run(0.08f);
    EXPECT_FALSE(area);
}

TEST_F(AreaTest, ShellWithAnAreaHurtsOnlyThroughTheAreaItLeaves) {
    record.BulletSpeed = 1000.0f;
    record.BulletLifetime = 2.0f;
    WeaponController* gun = weaponkit::Mount<WeaponControllerDamageArea>(record, stats, {0, -50, 0});
    engine::Template shot = weaponkit::ShotTemplate<Bullet>(40.0f);
    const engine::Template blast("Blast", [](engine::GameObject& root) {
        root.AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* area = root.AddComponent<AreaOfEffect>();
        area->selfDestruct = true;
        // Full size at once, so the radius of 5 does not depend on growth during the blast's short
        // life.
        area->startWithMaxSize = true;
        area->damageMode = AreaOfEffect::DamageMode::OnEnter;
    });
    // Zombies with bodies that move, as the horde's do, so the blast's trigger meets them.
    Enemy* struck = weaponkit::SpawnEnemy({0.0f, 8.0f});
    // Off the shell's path along +y but about 3.2 from the struck zombie, so within the blast
    // radius of 5. Damage here can come only from the area.
    Enemy* beside = weaponkit::SpawnEnemy({3.0f, 9.0f});
    for (Enemy* zombie : {struck, beside})
        zombie->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    engine::GameObject* shell = shot.Instantiate({0, 0, 0}, weaponkit::MountRotation());
    shell->GetComponent<Bullet>()->Controller = gun;
    shell->GetComponent<Bullet>()->aoe = blast;
    Run(1.0f);
    // One hit of 10. If the shell dealt its own damage on contact as well, the health would be 10
    // lower.
    EXPECT_EQ(struck->CurrentHealth(), 90.0f) << "the blast's hit only";
    EXPECT_EQ(beside->CurrentHealth(), 90.0f) << "caught in the blast";
    EXPECT_TRUE(weaponkit::Shots().empty());
}

// Adds a mounted set of blades to the area fixture. Mount has to run before Ring, which follows
// the blades pointer.
struct BladesTest : AreaTest {
    WeaponControllerSpinningBlades* blades = nullptr;

    void Mount() {
        // The number of blades before the stat adds more; Range below is the radius of their ring.
        record.BurstCount = 2;
        record.Range = 10.0f;
        record.BulletLifetime = 0.0f;
        record.Piercing = -1;
        blades = weaponkit::Mount<WeaponControllerSpinningBlades>(record, stats, {0, 0, 0},
                                                                  weaponkit::ShotTemplate<Bullet>());
        // The tests read the ring straight after mounting, so one step has to pass here for the
        // blades to be made.
        world.Tick(kStep);
    }
    // Each blade's angle about the muzzle, degrees from +x, and its distance.
    std::vector<std::pair<float, float>> Ring() const {
        std::vector<std::pair<float, float>> out;
        const Vector3 centre = blades->Muzzle()->position();
        for (const auto& blade : blades->Blades()) {
            const Vector3 d = blade->transform().position() - centre;
            // atan2 answers between -180 and 180, so a blade at 210 degrees is reported as -150.
            out.emplace_back(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg, Vector2{d.x, d.y}.magnitude());
        }
        return out;
    }
    static std::vector<Bullet*> Shots() { return weaponkit::Shots(); }
};

TEST_F(BladesTest, AMoreBladesStatAddsABladeAndSpacesThemAllEvenly) {
    Mount();
    auto ring = Ring();
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[0].first, 90.0f, 0.01f);
    EXPECT_NEAR(ring[1].first, -90.0f, 0.01f);
    EXPECT_NEAR(ring[0].second, 10.0f, 1e-3f);
    EXPECT_TRUE(blades->IsAttacking());
    // The stat adds to the recorded count: 2 + 1 = 3. No tick follows, so the blade has to be
    // added and all of them moved by the stat change itself.
    stats.Set(StatType::WeaponSpinningBladeAmount, 1.0f);
    ring = Ring();
    ASSERT_EQ(ring.size(), 3u);
    // Blades start at 90 degrees and stand 360 / 3 = 120 apart: 90, 210 and 330, which atan2
    // reports as 90, -150 and -30.
    const float expected[] = {90.0f, -150.0f, -30.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(ring[i].first, expected[i], 0.01f) << i;
        EXPECT_NEAR(ring[i].second, 10.0f, 1e-3f) << i;
    }
}

TEST_F(BladesTest, TheSizeStatWidensTheRingAndNoBladeIsEverTakenAway) {
    Mount();
    stats.Set(StatType::WeaponSpinningBladeAmount, 2.0f);
    // Scales the ring from 10 to 10 * 150 / 100 = 15 for the blades already there as well as the
    // added ones.
    stats.Set(StatType::SizeModifier, 150.0f);
    auto ring = Ring();
    ASSERT_EQ(ring.size(), 4u);
    for (const auto& [angle, distance] : ring)
        EXPECT_NEAR(distance, 15.0f, 1e-3f) << angle;
    // The stat now asks for two blades, yet the four made earlier remain.
    stats.Set(StatType::WeaponSpinningBladeAmount, 0.0f);
    EXPECT_EQ(Ring().size(), 4u);
    // Counts the bullets in the world, not the weapon's own list, so a blade dropped from one but
    // not the other would show.
    EXPECT_EQ(Shots().size(), 4u);
}

TEST_F(AreaTest, FlamesHitOncePerTouchingParticleAndPauseWithTheGame) {
    record.BulletSpeed = 20.0f;
    record.BulletLifetime = 1.0f;
    auto* states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
    engine::ParticleSystem* flames = nullptr;
    {
        // The scope spans both the creation and the settings, so that values such as playOnAwake
        // and the weapon's record are in place by the time it closes.
        engine::BuildScope scope(world);
        engine::GameObject* root = world.CreateGameObject("Flamethrower");
        auto* weapon = weaponkit::BuildWeapon<WeaponControllerParticleBased>(*root);
        root->transform().SetRotation(weaponkit::MountRotation());
        weapon->WeaponData = &record;
        weapon->runStats = &stats.controller;
        engine::GameObject* nozzle = world.CreateGameObject("Flames", weapon->Muzzle());
        flames = nozzle->AddComponent<engine::ParticleSystem>();
        flames->main.playOnAwake = false;
        flames->main.startSize = 0.6f;
        flames->main.simulationSpace = engine::ParticleSimulationSpace::World;
        flames->emission.rateOverTime = 50.0f;
        // Zero angle and zero radius send the particles out in one straight line, so the target
        // ahead is struck and the one 6 units to the side is not.
        flames->shape.angle = 0.0f;
        flames->shape.radius = 0.0f;
        flames->collision.enabled = true;
        // A particle loses its whole lifetime at its first contact, so it should not be counted
        // again on a later step.
        flames->collision.lifetimeLoss = 1.0f;
        nozzle->AddComponent<ParticleEventEmitter>();
        weapon->ParticleSystemBase = flames;
        weapon->ParticleSystemProjectile = flames;
    }
    weaponkit::Dummy* ahead = Target({0.0f, 6.0f});
    weaponkit::Dummy* aside = Target({6.0f, 0.0f});
    int touching = 0;
    for (int i = 0; i < 100; ++i) {
        world.Tick(kStep);
        std::vector<engine::ParticleCollisionEvent> events;
        // Contacts are read after each tick and summed over the steps. That sum, taken from the
        // particle system, is the independent count the dummy's hits are compared with.
        touching += flames->GetCollisionEvents(*ahead->gameObject(), events);
    }
    EXPECT_TRUE(flames->isPlaying());
    // Without a lower bound the equality below would also hold if nothing had touched at all.
    EXPECT_GT(touching, 20);
    EXPECT_EQ(static_cast<int>(ahead->hits.size()), touching);
    EXPECT_TRUE(aside->hits.empty());
    states->SetState(GameState::Paused);
    EXPECT_TRUE(flames->isPaused());
    // Taken after pausing, so the following second must leave it unchanged even though particles
    // were in flight.
    const std::size_t hits = ahead->hits.size();
    Run(1.0f);
    EXPECT_EQ(ahead->hits.size(), hits);
    states->SetState(GameState::Gameplay);
    EXPECT_TRUE(flames->isPlaying());
}

TEST_F(AreaTest, PermanentWeaponAttacksFromItsMountingAndSpinsAtItsSpeed) {
    struct Case {
        float rotationSpeed;
        float projectileSpeed;
        // The recorded speed times the projectile speed stat as a percentage: 60 * 200 / 100 =
        // 120. The sign of the recorded speed gives the direction.
        float degreesPerSecond; // about the view axis, counter-clockwise
    } cases[] = {
        {90.0f, 100.0f, 90.0f}, {-90.0f, 100.0f, -90.0f}, {60.0f, 200.0f, 120.0f}, {0.0f, 100.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotationSpeed);
        engine::World round;
        TestStats roundStats;
        roundStats.Set(StatType::ProjectileSpeed, c.projectileSpeed);
        // A copy, so that one case's rotation speed does not carry over into the fixture's record.
        Weapon spinning = record;
        spinning.RotationSpeed = c.rotationSpeed;
        auto* weapon = weaponkit::Mount<WeaponControllerPermanent>(spinning, roundStats);
        round.Tick(kStep);
        EXPECT_TRUE(weapon->IsAttacking());
        const auto turn = [&] {
            const Vector3 right = weapon->transform().right();
            return std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg;
        };
        const float before = turn();
        for (int i = 0; i < 25; ++i)
            round.Tick(kStep);
        // 25 steps are 0.5 s, so 90 degrees per second should give a turn of 45. DeltaAngle takes
        // the shorter way round, which keeps the result right when the reading jumps from 180 to
        // -180.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(before, turn()), c.degreesPerSecond * 0.5f, 0.5f);
    }
}

// Opens the attack steps nothing in play calls.
struct ProbedFlamer : WeaponControllerParticleBased {
    using WeaponControllerParticleBased::StartAttack;
    using WeaponControllerParticleBased::StopAttack;
};

TEST_F(AreaTest, ParticleWeaponStopsItsEffectsAsItsStopBehaviourSays) {
    using Stop = WeaponControllerParticleBased::ParticleStopAttackBehaviour;
    // The base effect and its child share one emitting expectation, but keep or lose their
    // particles separately, since StopAllAndClearMain empties the base alone.
    struct Case {
        Stop behaviour;
        bool emitting;
        bool baseKeepsParticles;
        bool childKeepsParticles;
    } cases[] = {
        {Stop::Nothing, true, true, true},
        {Stop::StopAll, false, true, true},
        {Stop::StopAllAndClearMain, false, false, true},
        {Stop::StopAllAndClearAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        engine::World round;
        round.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
        engine::ParticleSystem* base = nullptr;
        engine::ParticleSystem* sparks = nullptr;
        ProbedFlamer* weapon = nullptr;
        {
            engine::BuildScope scope(round);
            engine::GameObject* root = round.CreateGameObject("Flamethrower");
            weapon = weaponkit::BuildWeapon<ProbedFlamer>(*root);
            weapon->WeaponData = &record;
            weapon->runStats = &stats.controller;
            weapon->particleStopAttackBehaviour = c.behaviour;
            const auto effect = [&](const char* name, engine::Transform* parent) {
                auto* ps = round.CreateGameObject(name, parent)->AddComponent<engine::ParticleSystem>();
                // Neither effect plays by itself, so particles found after the warm-up show that
                // the weapon started them.
                ps->main.playOnAwake = false;
                // Longer than the 0.5 s warm-up, so no particle dies of age and an empty system
                // must have been cleared.
                ps->main.startLifetime = 5.0f;
                ps->emission.rateOverTime = 20.0f;
                return ps;
            };
            base = effect("Flames", weapon->Muzzle());
            // Sparks hangs under Flames, so whatever happens to it comes from the weapon's
            // handling of the hierarchy; the weapon's fields name only the base.
            sparks = effect("Sparks", &base->transform());
            weapon->ParticleSystemBase = base;
            weapon->ParticleSystemProjectile = base;
        }
        for (int i = 0; i < 25; ++i)
            round.Tick(kStep);
        // Both systems must hold particles first, or the cases that expect an empty one would pass
        // without any clearing.
        ASSERT_GT(base->particleCount(), 0);
        ASSERT_GT(sparks->particleCount(), 0);
        // Both steps are called directly with no tick between or after, so the state checked below
        // is the immediate effect of the stop.
        weapon->StartAttack();
        weapon->StopAttack();
        EXPECT_FALSE(weapon->IsAttacking());
        EXPECT_EQ(base->isEmitting(), c.emitting);
        EXPECT_EQ(sparks->isEmitting(), c.emitting);
        EXPECT_EQ(base->particleCount() > 0, c.baseKeepsParticles);
        EXPECT_EQ(sparks->particleCount() > 0, c.childKeepsParticles);
    }
}

} // namespace
