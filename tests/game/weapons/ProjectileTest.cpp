/*
 * Flies projectiles through a ticking world and checks their lifetime, size, piercing, bounces,
 * ricochets and splits. Fire builds a shot from a template and hands it to a gun that is switched
 * off, so the shots in the world are the ones a test made; the last test instead lets the gun fire
 * by itself. Run then advances whichever world is current. Where the exact moment of a hit
 * matters, a test parks a zombie far from the flight path and calls OnTriggerEnter2D itself.
 */
#include "WeaponTestKit.h"

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "game/core/NimboGameStateManager.h"
#include "game/weapons/BouncyBulletSniper.h"
#include "game/weapons/BulletSidegun.h"
#include "game/weapons/BulletSidegunSplit.h"
#include "game/weapons/RicochetBullet.h"
#include "game/weapons/WeaponControllerBulletBased.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using weaponkit::kStep;
using weaponkit::SpawnEnemy;
using weaponkit::TestStats;

namespace {

constexpr float kSpeed = 40.0f; // units per second at the default launch

struct ProjectileTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;
    WeaponController* gun = nullptr;

    ProjectileTest() {
        engine::Random::InitState(5);
        record.Damage = 10.0f;
        record.FireInterval = 1.0f;
        // Mounted far below the origin, out of the way of the shots and zombies that the tests
        // place around it.
        gun = weaponkit::Mount<WeaponControllerBulletBased>(record, stats, {0, -100, 0});
        gun->SetEnabled(false); // these tests make their projectiles by hand
    }

    // A projectile made as a weapon makes it, heading along the given ground direction.
    template <class Kind>
    Kind* Fire(const engine::Template& shot, Vector2 at = {}, float headingDegrees = 90.0f) {
        // Headings count counterclockwise from the x axis: 90 adds no turn to the mount rotation
        // and flies up, 0 turns it by -90 and flies right, 180 flies left.
        const Quaternion rotation =
            Quaternion::AngleAxis(headingDegrees - 90.0f, Vector3::forward()) * weaponkit::MountRotation();
        engine::GameObject* object = shot.Instantiate({at.x, at.y, 0.0f}, rotation);
        Kind* bullet = object->GetComponent<Kind>();
        // The shot reads its record and reports its damage through this controller, so it has to
        // be set before the first step runs.
        bullet->Controller = gun;
        return bullet;
    }
    // Ticks the current world instead of the fixture's member, because several tests open a world
    // of their own per round. Rounding keeps a quotient that lands just under a whole number from
    // losing a step.
    void Run(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i)
            engine::World::Current().Tick(kStep);
    }
    // A destroyed object can still be reachable until the world clears it away, so one that is
    // marked for destruction counts as gone too. The null check has to come first.
    template <class T> static bool Gone(const engine::Ref<T>& c) {
        return !c || c->gameObject()->IsDestroying();
    }
    static Vector2 Heading(const engine::Component& c) {
        const Vector3 f = c.transform().forward();
        return {f.x, f.y};
    }
    static engine::Collider2D& ColliderOf(Enemy& enemy) { return *enemy.GetComponent<engine::Collider2D>(); }
};

// The duration stat is a percentage of the record's lifetime: 3 s x 150 / 100 = 4.5 s, bracketed
// by checks at 4.46 and 4.54. A lifetime of 0 means no expiry; its negative goneBy skips the
// second check.
TEST_F(ProjectileTest, LifetimeScalesWithDurationAndZeroNeverExpires) {
    struct Case {
        float lifetime;
        float duration;
        float aliveAt;
        float goneBy;
    };
    for (const Case c : {Case{3.0f, 150.0f, 4.46f, 4.54f}, Case{1.0f, 100.0f, 0.96f, 1.04f},
                         Case{0.0f, 150.0f, 120.0f, -1.0f}}) {
        // Each round gets a fresh world, and with it a gun mounted anew, so nothing is left over
        // from the previous case.
        engine::World round;
        TestStats runStats;
        runStats.Set(StatType::Duration, c.duration);
        record.BulletLifetime = c.lifetime;
        gun = weaponkit::Mount<WeaponControllerBulletBased>(record, runStats);
        gun->SetEnabled(false);
        engine::Ref<Bullet> bullet = Fire<Bullet>(weaponkit::ShotTemplate<Bullet>());
        Run(c.aliveAt);
        EXPECT_FALSE(Gone(bullet)) << c.lifetime << " s at " << c.aliveAt;
        if (c.goneBy < 0.0f) continue;
        Run(c.goneBy - c.aliveAt);
        EXPECT_TRUE(Gone(bullet)) << c.lifetime << " s by " << c.goneBy;
    }
}

TEST_F(ProjectileTest, SizeFollowsTheSizeStatDuringFlight) {
    record.BulletSize = 2.0f;
    auto* bullet = Fire<Bullet>(weaponkit::ShotTemplate<Bullet>());
    Run(kStep);
    EXPECT_FLOAT_EQ(bullet->transform().localScale().x, 2.0f);
    // Changed in mid-flight: 2.0 x 120 / 100 = 2.4. No step runs before the checks, so the shot
    // must react to the stat change itself.
    stats.Set(StatType::SizeModifier, 120.0f);
    EXPECT_FLOAT_EQ(bullet->transform().localScale().x, 2.4f) << "at once, without waiting for a step";
    EXPECT_FLOAT_EQ(bullet->transform().localScale().z, 2.4f);
}

// Piercing counts the zombies a shot may pass after its first hit, so 0 gives one hit and 2 gives
// three. With -1 there is no limit, and the shot outlives all four.
TEST_F(ProjectileTest, PiercingDecidesHowManyZombiesAShotPassesThrough) {
    struct Case {
        int piercing;
        int hits;
        bool survives;
    };
    for (const Case c : {Case{0, 1, false}, Case{2, 3, false}, Case{-1, 4, true}}) {
        engine::World round;
        TestStats runStats;
        record.Piercing = c.piercing;
        gun = weaponkit::Mount<WeaponControllerBulletBased>(record, runStats, {0, -100, 0});
        gun->SetEnabled(false);
        std::vector<Enemy*> line;
        for (float y : {4.0f, 8.0f, 12.0f, 16.0f})
            line.push_back(SpawnEnemy({0, y}, 1000.0f));
        engine::Ref<Bullet> bullet = Fire<Bullet>(weaponkit::ShotTemplate<Bullet>(kSpeed));
        // 0.8 s at 40 units per second covers 32 units, well past the last zombie at 16.
        Run(0.8f);
        int hits = 0;
        for (Enemy* zombie : line)
            hits += zombie->CurrentHealth() < 1000.0f ? 1 : 0;
        EXPECT_EQ(hits, c.hits) << "piercing " << c.piercing;
        EXPECT_EQ(!Gone(bullet), c.survives) << "piercing " << c.piercing;
        EXPECT_FLOAT_EQ(gun->TotalDamage(), 10.0f * static_cast<float>(c.hits));
    }
}

TEST_F(ProjectileTest, APauseHoldsTheShotAndPlayPushesItOnceMore) {
    auto* states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
    auto* bullet = Fire<Bullet>(weaponkit::ShotTemplate<Bullet>(kSpeed));
    Run(0.1f);
    auto* body = bullet->GetComponent<engine::Rigidbody2D>();
    const Vector3 before = bullet->transform().position();
    const float lifetime = bullet->Lifetime();
    EXPECT_NEAR(body->velocity().magnitude(), kSpeed, 0.01f);

    states->SetState(GameState::Paused);
    // While paused, neither position nor remaining lifetime may change, hence the exact
    // comparisons rather than near ones.
    Run(0.5f);
    EXPECT_EQ(bullet->transform().position(), before);
    EXPECT_EQ(bullet->Lifetime(), lifetime);

    states->SetState(GameState::Gameplay);
    Run(kStep);
    // The velocity from before the pause comes back and the launch push is added once more: 40 +
    // 40 = 80.
    EXPECT_NEAR(body->velocity().magnitude(), 2.0f * kSpeed, 0.01f);
}

struct BounceTest : ProjectileTest {
    BounceTest() {
        // No expiry, so how long a round lasts depends on its bounces alone.
        record.BulletLifetime = 0.0f;
        // Looks down at the ground from 60 units: the screen spans about 123 x 69 units there.
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0, 0, -60});
        camera = eye->AddComponent<engine::Camera>();
    }
    // The limit is written to the component right after it is made, before its first step. A limit
    // of -1 means unlimited bounces.
    template <class Kind> Kind* FireBouncy(int bounceLimit, float headingDegrees) {
        auto* bullet = Fire<Kind>(weaponkit::ShotTemplate<Kind>(90.0f), {}, headingDegrees);
        bullet->bounceLimit = bounceLimit;
        return bullet;
    }
    Vector3 Viewport(const engine::Component& c) const {
        return camera->WorldToViewportPoint(c.transform().position());
    }
    engine::Camera* camera = nullptr;
};

TEST_F(BounceTest, TheSniperBounceStatRaisesALimitedRoundOnly) {
    // The fraction is dropped: a limit of 0 plus 2.6 allows 2 bounces. The unlimited round must
    // keep its -1 and not become a limited one through the added stat.
    stats.Set(StatType::WeaponSniperBounces, 2.6f);
    auto* limited = FireBouncy<BouncyBulletSniper>(0, 0.0f);
    auto* unlimited = FireBouncy<BouncyBulletSniper>(-1, 180.0f);
    // 6 s at 90 units per second is 540 units. Starting from the centre, the unlimited round meets
    // its first edge after about 61 units and another every 123, which makes 4 bounces. The
    // limited one turns at the right and left edges, then flies out to the right.
    Run(6.0f);
    EXPECT_EQ(limited->Bounces(), 2);
    EXPECT_GT(Viewport(*limited).x, 1.5f) << "left the screen after its last bounce";
    EXPECT_GE(unlimited->Bounces(), 4);
    const float x = Viewport(*unlimited).x;
    EXPECT_TRUE(x > -0.1f && x < 1.1f) << "still on screen";
}

TEST_F(BounceTest, ReflectionsReverseOneComponentAndTheTopEdgeSitsLow) {
    // At 30 degrees the shot climbs to the top border, about 30 units up, while it has moved about
    // 52 to the right, short of the side edge at about 61. That fixes the order of the two
    // reflections.
    auto* shot = FireBouncy<BouncyBullet>(-1, 30.0f);
    float highest = 0.0f;
    Vector2 before = Heading(*shot);
    std::vector<Vector2> headings;
    // Steps one tick at a time and notes each change of heading, stopping at the second; the cap
    // of 200 ends the loop if the shot fails to turn.
    for (int i = 0; i < 200 && headings.size() < 2; ++i) {
        world.Tick(kStep);
        highest = std::max(highest, Viewport(*shot).y);
        const Vector2 now = Heading(*shot);
        if (!(now == before)) headings.push_back(now);
        before = now;
    }
    ASSERT_EQ(headings.size(), 2u);
    // Up and to the right: the top edge comes first (at 0.933 of the screen), then the right.
    EXPECT_NEAR(headings[0].x, 0.8660254f, 1e-4f);
    EXPECT_NEAR(headings[0].y, -0.5f, 1e-4f);
    EXPECT_NEAR(headings[1].x, -0.8660254f, 1e-4f);
    EXPECT_NEAR(headings[1].y, -0.5f, 1e-4f);
    EXPECT_LT(highest, 0.96f);
    // The turn comes after the border is crossed, so the highest point lies at or slightly above
    // it.
    EXPECT_GE(highest, BouncyBullet::kTopViewportBorderY);
    EXPECT_EQ(shot->Bounces(), 2);
}

TEST_F(ProjectileTest, ARicochetShellSurvivesItsStatInHitsTurningAfterEach) {
    stats.Set(StatType::WeaponMinigunRicochet, 2.0f);
    // Placed away from the flight path, so the zombie is hit just by the direct calls below.
    Enemy* zombie = SpawnEnemy({50, 50}, 1000.0f);
    engine::Ref<RicochetBullet> shell = Fire<RicochetBullet>(weaponkit::ShotTemplate<RicochetBullet>(kSpeed));
    // The piercing limit is read after a step has run, once the shell has taken it from the stat.
    Run(kStep);
    EXPECT_EQ(shell->PiercingLimit(), 2);
    for (int hit = 1; hit <= 2; ++hit) {
        const Vector2 before = Heading(*shell);
        shell->OnTriggerEnter2D(ColliderOf(*zombie));
        EXPECT_FALSE(Gone(shell)) << hit;
        EXPECT_FALSE(Heading(*shell) == before) << "a new direction after hit " << hit;
        // The hit turns the shell at once, but the velocity is checked after a step, when the new
        // launch has taken effect.
        Run(kStep);
        auto* body = shell->GetComponent<engine::Rigidbody2D>();
        EXPECT_NEAR(body->velocity().magnitude(), kSpeed, 0.01f) << "launched afresh";
        const Vector2 v = body->velocity().normalized();
        EXPECT_NEAR(Vector2::Dot(v, Heading(*shell)), 1.0f, 1e-4f) << "flies where it points";
    }
    shell->OnTriggerEnter2D(ColliderOf(*zombie));
    EXPECT_TRUE(Gone(shell)) << "spent on the third hit";
    // The hit that spends the shell deals damage as well: 3 x 10 = 30.
    EXPECT_FLOAT_EQ(zombie->CurrentHealth(), 970.0f);
}

// Adds a hand-built split projectile with two trigger colliders, one ahead of its centre and one
// behind. The component needs both references, because ignoring a zombie has to be set up for each
// collider separately.
struct SplitTest : ProjectileTest {
    engine::Template split = engine::Template("Split", [](engine::GameObject& root) {
        root.SetLayer(weaponkit::kShotLayer);
        // With this mass, a force of 1000 held for one step gives 1000 x kStep / mass = kSpeed.
        root.AddComponent<engine::Rigidbody2D>()->SetMass(1000.0f * kStep / kSpeed);
        auto* front = root.AddComponent<engine::CircleCollider2D>();
        front->SetRadius(0.15f);
        front->SetOffset({0, 0.2f});
        front->SetIsTrigger(true);
        auto* tail = root.AddComponent<engine::CircleCollider2D>();
        tail->SetRadius(0.15f);
        tail->SetOffset({0, -0.2f});
        tail->SetIsTrigger(true);
        auto* bullet = root.AddComponent<BulletSidegunSplit>();
        bullet->frontCollider = front;
        bullet->tailCollider = tail;
    });
    BulletSidegun* FireShell() {
        auto* shell = Fire<BulletSidegun>(weaponkit::ShotTemplate<BulletSidegun>(kSpeed));
        shell->splitBulletPrefab = split;
        return shell;
    }
    static std::vector<BulletSidegunSplit*> Splits() {
        return engine::World::Current().FindObjectsOfType<BulletSidegunSplit>();
    }
};

TEST_F(SplitTest, WithoutTheStatAShellIsGoneOnItsFirstHit) {
    // Unlimited piercing would carry a plain bullet on, but this shell ignores it and goes after
    // one hit.
    record.Piercing = -1; // whatever its piercing
    Enemy* zombie = SpawnEnemy({30, 30}, 1000.0f);
    engine::Ref<BulletSidegun> shell = FireShell();
    Run(kStep);
    shell->OnTriggerEnter2D(ColliderOf(*zombie));
    EXPECT_TRUE(Gone(shell));
    EXPECT_TRUE(Splits().empty());
    EXPECT_FLOAT_EQ(zombie->CurrentHealth(), 990.0f);
}

TEST_F(SplitTest, SplitsShareTheCircleFromARightAngleAndIgnoreTheZombieJustHit) {
    stats.Set(StatType::WeaponSideGunsSplit, 3.0f);
    Enemy* zombie = SpawnEnemy({30, 30}, 1000.0f);
    auto* shell = FireShell();
    Run(kStep);
    shell->OnTriggerEnter2D(ColliderOf(*zombie));
    const auto splits = Splits();
    ASSERT_EQ(splits.size(), 3u);
    // Three splits lie 360 / 3 = 120 degrees apart, starting at 90: 90, 210 and 330, written as
    // -30. SignedAngle stays within -180 to 180, so the check compares 210 as -150. The loop
    // relies on the splits being found in the order they were made.
    const float expected[] = {90.0f, 210.0f, -30.0f};
    const Vector2 shellHeading = Heading(*shell);
    auto& physics = engine::Physics2D::Current();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Vector2::SignedAngle(shellHeading, Heading(*splits[i])),
                    expected[i] > 180 ? expected[i] - 360 : expected[i], 1e-3f);
        EXPECT_EQ(splits[i]->Controller.Get(), gun);
        EXPECT_TRUE(physics.GetIgnoreCollision(*splits[i]->FrontCollider(), ColliderOf(*zombie)));
        EXPECT_TRUE(physics.GetIgnoreCollision(*splits[i]->TailCollider(), ColliderOf(*zombie)));
    }
}

TEST_F(SplitTest, InFlightSplitsPassTheZombieTheyCameFromAndHitOthersForHalf) {
    // One split leaves at 90 degrees from the upward shell, which is straight left, where the
    // second zombie stands.
    stats.Set(StatType::WeaponSideGunsSplit, 1.0f);
    Enemy* first = SpawnEnemy({0, 4}, 1000.0f);
    // The single split flies off at right angles: toward the second zombie.
    Enemy* second = SpawnEnemy({-6, 4}, 1000.0f);
    second->GetComponent<engine::CircleCollider2D>()->SetRadius(2.0f); // a brute: wherever the split starts
    FireShell();
    Run(1.0f);
    EXPECT_FLOAT_EQ(first->CurrentHealth(), 990.0f);
    // A split deals half the weapon's damage: 10 x 0.5 = 5, so the total is 10 + 5.
    EXPECT_FLOAT_EQ(second->CurrentHealth(), 995.0f);
    EXPECT_TRUE(Splits().empty()) << "a split is gone on its first hit";
    EXPECT_FLOAT_EQ(gun->TotalDamage(), 15.0f);
}

} // namespace

namespace {

TEST_F(ProjectileTest, AShotBornInsideAZombieHitsIt) {
    // A zombie pressed against the muzzle: the shot touches it in the step it is fired, before
    // it ever ran.
    for (int piercing : {0, -1}) {
        engine::World round;
        TestStats runStats;
        record.Piercing = piercing;
        gun = weaponkit::Mount<WeaponControllerBulletBased>(record, runStats, {},
                                                            weaponkit::ShotTemplate<Bullet>(kSpeed));
        // This gun stays enabled and fires by itself; without a target requirement it shoots in
        // its first step. The interval of 1 s leaves room for just one shot in the two steps run
        // here.
        gun->requiresTarget = false;
        Enemy* zombie = SpawnEnemy({0, 0.5f}, 1000.0f);
        Run(2 * kStep);
        EXPECT_FLOAT_EQ(zombie->CurrentHealth(), 990.0f) << "piercing " << piercing;
        EXPECT_EQ(weaponkit::Shots().size(), piercing == -1 ? 1u : 0u) << "piercing " << piercing;
    }
}

} // namespace
