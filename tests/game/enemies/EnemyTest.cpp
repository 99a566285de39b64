/*
 * Checks how an enemy takes damage, dies, is pushed, attacks, chases and freezes, by building
 * enemies in a small world and stepping it frame by frame. The scene fixture supplies the car at
 * the origin and enemies that stand still unless a test gives them speed. A log subscribed to an
 * enemy's events writes them into one list in the order they fire, while pop-ups are counted from
 * their pools. Both outlast a single enemy, so tests that loop over cases clear the list or
 * compare counts before and after.
 */
#include "EnemyTestKit.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

using enemytest::EnemyScene;
using enemytest::kFrame;
using engine::Vector3;
using game::Enemy;
using game::EnemyType;

namespace {

// Turns an enemy's events into strings in one list, so that a test can compare their content and
// order in a single check. Listeners are added to the events of one enemy, so Watch has to be
// called again for each new one.
struct DeathLog : engine::Component {
    std::vector<std::string> seen;
    void OnDied(game::IDamageable&) { seen.push_back("died"); }
    void OnDropped(game::IDamageable&, engine::GameObject& drop) { seen.push_back("dropped " + drop.name()); }
    // The casts cut off the fraction: 99.5 of 100 is logged as "health 99/100". Expected strings
    // have to be built with the same cast.
    void OnHealth(float current, float max) {
        seen.push_back("health " + std::to_string(static_cast<int>(current)) + "/" +
                       std::to_string(static_cast<int>(max)));
    }
    void Watch(Enemy& enemy) {
        enemy.Died.Add(this, &DeathLog::OnDied);
        enemy.DroppedDropOnDeath.Add(this, &DeathLog::OnDropped);
        enemy.HealthChanged.Add(this, &DeathLog::OnHealth);
    }
};

class EnemyTest : public EnemyScene {
protected:
    // The base constructor has already run here, so the world that Make needs exists.
    EnemyTest() { log = Make<DeathLog>("Log"); }
    DeathLog* log = nullptr;
};

} // namespace

TEST_F(EnemyTest, DamagePopsUpOnlyForWholeHitsNearTheCar) {
    struct Case {
        const char* name;
        float distance;
        float damage;
        bool crit;
        int plain, critical;
        float healthAfter;
        bool killed;
    };
    // Distance and size of the hit decide only about the pop-up: at 100 units the 30 points still
    // come off, and a hit of 0.5 still leaves 99.5. Damage of 250 on 100 health stops at 0 instead
    // of -150 and is the one case in which TakeDamage returns true.
    const Case cases[] = {
        {"ordinary hit", 10.0f, 30.0f, false, 1, 0, 70.0f, false},
        {"critical hit", 10.0f, 30.0f, true, 0, 1, 70.0f, false},
        {"under one point", 10.0f, 0.5f, false, 0, 0, 99.5f, false},
        {"exactly one point", 10.0f, 1.0f, false, 1, 0, 99.0f, false},
        {"100 units away", 100.0f, 30.0f, false, 0, 0, 70.0f, false},
        {"just inside 100", 99.0f, 30.0f, false, 1, 0, 70.0f, false},
        {"overkill", 10.0f, 250.0f, false, 1, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy({c.distance, 0.0f, 0.0f});
        world.Tick(kFrame);
        // PopUps reads the size of a pool that lasts through all the cases, so only its growth
        // during this one hit tells something.
        const int plainBefore = PopUps(numbers->DamageNumberPrefab());
        const int critBefore = PopUps(numbers->CritDamageNumberPrefab());
        log->seen.clear();
        log->Watch(*enemy);
        EXPECT_EQ(enemy->TakeDamage(c.damage, c.crit), c.killed) << c.name;
        EXPECT_EQ(PopUps(numbers->DamageNumberPrefab()) - plainBefore, c.plain) << c.name;
        EXPECT_EQ(PopUps(numbers->CritDamageNumberPrefab()) - critBefore, c.critical) << c.name;
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), c.healthAfter) << c.name;
        // Only the first entry is compared, because the overkill case logs "died" after "health
        // 0/100".
        EXPECT_EQ(log->seen.front(), "health " + std::to_string(static_cast<int>(c.healthAfter)) + "/100")
            << c.name;
        engine::Destroy(enemy->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemyTest, AfterDeathFurtherHitsAreIgnored) {
    Enemy* enemy = MakeEnemy({5.0f, 0.0f, 0.0f});
    log->Watch(*enemy);
    // The lethal hit returns true and logs two events. The three calls after it come in by
    // different methods, and none may add an entry.
    EXPECT_TRUE(enemy->TakeDamage(500.0f, false));
    EXPECT_FALSE(enemy->TakeDamage(10.0f, false));
    enemy->Die();
    enemy->InstantKill();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"health 0/100", "died"}));
    EXPECT_TRUE(enemy->IsDead());
}

// Die on a living enemy (the clearer) and a hit in the same frame still make one death.
TEST_F(EnemyTest, DiesOnceHoweverManyBlowsArriveInItsLastFrame) {
    Enemy* enemy = MakeEnemy({5.0f, 0.0f, 0.0f});
    log->Watch(*enemy);
    // Die sends no health event, so the log holds "died" alone. No tick follows, so the later hit
    // and Kill reach an enemy that is dead but still there.
    enemy->Die();
    EXPECT_FALSE(enemy->TakeDamage(500.0f, true));
    enemy->Kill();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"died"}));
}

TEST_F(EnemyTest, KillIsLethalAndShownAsCritical) {
    // The callback runs while the enemy's build scope is open, so it starts with 40 health, as the
    // logged "health 0/40" shows.
    Enemy* enemy = MakeEnemy({5.0f, 0.0f, 0.0f}, [](Enemy& e) { e.maxHealth = 40.0f; });
    log->Watch(*enemy);
    enemy->Kill();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"health 0/40", "died"}));
    EXPECT_EQ(PopUps(numbers->CritDamageNumberPrefab()), 1);
}

TEST_F(EnemyTest, InstaKillTakesOnlyTheCrowd) {
    for (EnemyType type : {EnemyType::normal, EnemyType::miniBoss, EnemyType::endBoss}) {
        Enemy* enemy = MakeEnemy({5.0f, 0.0f, 0.0f}, [type](Enemy& e) { e.Type = type; });
        const int shown = PopUps(numbers->InstaKillDamageNumberPrefab());
        log->seen.clear();
        log->Watch(*enemy);
        // The normal type dies without a health event. For the two boss types the call must leave
        // no event and no pop-up, and the object must stay.
        enemy->InstantKill();
        const bool crowd = type == EnemyType::normal;
        const std::vector<std::string> told =
            crowd ? std::vector<std::string>{"died"} : std::vector<std::string>{};
        EXPECT_EQ(log->seen, told) << static_cast<int>(type);
        EXPECT_EQ(PopUps(numbers->InstaKillDamageNumberPrefab()) - shown, crowd ? 1 : 0);
        EXPECT_EQ(enemy->CurrentHealth(), 100.0f) << "health is not touched";
        EXPECT_EQ(enemy->gameObject()->IsDestroying(), crowd);
    }
}

TEST_F(EnemyTest, KnockbackIsCutByResistance) {
    struct Case {
        float resistance;
        float share;
    };
    // The share is 1 minus the resistance, held between 0 and 1: 0.25 leaves 0.75 and so a speed
    // of 1.5, while 1.5 leaves nothing. Negative values do not amplify the push, and -1 stands
    // apart: it blocks the push, although -0.99 lets it all through.
    const Case cases[] = {{0.0f, 1.0f},  {0.25f, 0.75f}, {1.0f, 0.0f},  {1.5f, 0.0f},
                          {-0.5f, 1.0f}, {-1.0f, 0.0f},  {-0.99f, 1.0f}};
    for (const Case& c : cases) {
        Enemy* enemy =
            MakeEnemy({20.0f, 0.0f, 0.0f}, [&c](Enemy& e) { e.knockbackResistance = c.resistance; });
        world.Tick(kFrame);
        enemy->Knockback({100.0f, 0.0f});
        // A whole fixed step instead of kFrame: 1/60 s is shorter than 0.02 s, so a single frame
        // might pass without a physics step. The enemy's own speed is 0, which leaves the push as
        // the only source of velocity.
        world.Tick(engine::World::fixedDeltaTime);
        // A force of 100 on a mass of 1 for one step of 0.02 s.
        EXPECT_NEAR(enemy->GetComponent<engine::Rigidbody2D>()->velocity().x, 2.0f * c.share, 1e-3f)
            << c.resistance;
        engine::Destroy(enemy->gameObject());
    }
}

TEST_F(EnemyTest, DeathLeavesEffectThenDropThenTellsTheSpawnerAndGoes) {
    std::vector<std::string> order;
    // Makes a template whose callback appends its name when a copy is built, so the list shows in
    // which order the enemy created things.
    auto marker = [&order](const char* name) {
        return engine::Template(name, [&order, name](engine::GameObject&) { order.push_back(name); });
    };
    for (EnemyType type : {EnemyType::miniBoss, EnemyType::endBoss}) {
        order.clear();
        Enemy* enemy = MakeEnemy({3.0f, 4.0f, 0.0f}, [&](Enemy& e) {
            e.Type = type;
            e.explosionVFX = marker("Splat");
            e.drop = marker("Chest");
        });
        // HealthChanged is not watched here, so the lethal hit logs only the drop, if there is
        // one, and the death.
        enemy->DroppedDropOnDeath.Add(log, &DeathLog::OnDropped);
        log->seen.clear();
        enemy->Died.Add(log, &DeathLog::OnDied);
        enemy->TakeDamage(1000.0f, false);

        // An endBoss leaves the effect but no drop, which shortens both expected lists to one
        // entry.
        const bool drops = type != EnemyType::endBoss;
        const std::vector<std::string> made =
            drops ? std::vector<std::string>{"Splat", "Chest"} : std::vector<std::string>{"Splat"};
        const std::vector<std::string> told =
            drops ? std::vector<std::string>{"dropped Chest", "died"} : std::vector<std::string>{"died"};
        EXPECT_EQ(order, made);
        EXPECT_EQ(log->seen, told);
        engine::GameObject* splat = world.Find("Splat");
        ASSERT_NE(splat, nullptr);
        // Effect and drop keep the enemy's x and y and differ in depth: z is -2 for the effect and
        // -0.1 for the drop.
        EXPECT_EQ(splat->transform().position(), Vector3(3.0f, 4.0f, -2.0f));
        EXPECT_EQ(splat->transform().rotation(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        if (drops) {
            EXPECT_EQ(world.Find("Chest")->transform().position(), Vector3(3.0f, 4.0f, -0.1f));
            EXPECT_EQ(world.Find("Chest")->transform().rotation(),
                      engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        }
        EXPECT_TRUE(enemy->gameObject()->IsDestroying());
        world.Tick(kFrame);
        EXPECT_NE(world.Find("Splat"), nullptr) << "the effect stays a while";
        // One frame has passed already, so this runs just beyond the five seconds the effect
        // lasts.
        Run(5.0f);
        EXPECT_EQ(world.Find("Splat"), nullptr) << "and goes after five seconds";
        if (engine::GameObject* chest = world.Find("Chest")) engine::Destroy(chest);
    }
}

// The first blow starts as the car comes in reach and lands 0.3 s later; at two attacks a second
// the next starts 0.5 s after the first.
TEST_F(EnemyTest, MeleeBlowsFollowTheAttackSpeed) {
    Enemy* enemy = MakeEnemy({1.2f, 0.0f, 0.0f}, [](Enemy& e) {
        e.attackSpeed = 2.0f;
        e.damage = 7.0f;
    });
    world.Tick(kFrame);
    EXPECT_EQ(enemy->CurrentState(), Enemy::State::attacking);
    // Taken after the tick in which the blow began. The checks below allow one frame of difference
    // because time moves in whole frames.
    const float start = world.time();
    // Blows are due at 0.3 s and 0.8 s, and the next one at 1.3 s, so 1.1 s has room for exactly
    // two.
    Run(1.1f);
    ASSERT_EQ(player->hits.size(), 2u);
    EXPECT_NEAR(player->hits[0].at - start, 0.3f, kFrame + 1e-4f);
    EXPECT_NEAR(player->hits[1].at - start, 0.8f, kFrame + 1e-4f);
    EXPECT_EQ(player->hits[0].damage, 7.0f);
}

TEST_F(EnemyTest, BlowLandsOnlyWhereTheCarIsWhenItFalls) {
    struct Case {
        const char* name;
        float carAfterStart; // distance between centres 0.1 s after the blow starts
        bool lands;
    };
    // Reach 1, extension 0.5, car radius 0.5: the overlap circle of 1.5 touches the car up to 2.0.
    const Case cases[] = {
        {"still in reach", 1.2f, true},
        {"out of reach but within the extension", 1.9f, true},
        {"beyond the extension", 2.1f, false},
    };
    for (const Case& c : cases) {
        // The previous case moved the car, and each blow has to start with it 1.2 away.
        player->transform().SetPosition({0.0f, 0.0f, 0.0f});
        Enemy* enemy = MakeEnemy({1.2f, 0.0f, 0.0f});
        player->hits.clear();
        world.Tick(kFrame);
        Run(0.1f);
        // The enemy has no speed, so moving the car alone sets the distance: for 1.9 it goes to x
        // = -0.7, and 1.2 + 0.7 = 1.9.
        player->transform().SetPosition({1.2f - c.carAfterStart, 0.0f, 0.0f});
        // With the 0.1 s before, this makes 0.4 s: past the landing at 0.3 s, but well short of a
        // second blow after the cooldown of 1 s.
        Run(0.3f);
        EXPECT_EQ(player->hits.size(), c.lands ? 1u : 0u) << c.name;
        engine::Destroy(enemy->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemyTest, GivesUpTheAttackWhenTheCooldownEndsWithTheCarGone) {
    Enemy* enemy = MakeEnemy({1.2f, 0.0f, 0.0f});
    world.Tick(kFrame);
    ASSERT_EQ(enemy->CurrentState(), Enemy::State::attacking);
    player->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    // The blow due at 0.3 s finds no car and hits nothing, yet the state holds until the cooldown
    // is over: still attacking at 0.9 s, moving at 1.1 s.
    Run(0.9f);
    EXPECT_EQ(enemy->CurrentState(), Enemy::State::attacking) << "the cooldown of 1 s still runs";
    Run(0.2f);
    EXPECT_EQ(enemy->CurrentState(), Enemy::State::moving);
    EXPECT_EQ(player->hits.size(), 0u);
}

TEST_F(EnemyTest, FallenFarBehindItIsPlacedAgainAroundTheCar) {
    // A fixed seed makes the new place the same in every run. The car stands away from the origin
    // so that placing the enemy around the origin would not pass.
    engine::Random::InitState(3);
    player->transform().SetPosition({40.0f, -20.0f, 0.0f});
    struct Case {
        float distance;
        float after;
    };
    // The limit lies between these two: from 151 the enemy is put at 100 from the car, while at
    // 149 it stays where it was.
    for (const Case c : {Case{151.0f, 100.0f}, Case{149.0f, 149.0f}}) {
        Enemy* enemy = MakeEnemy({40.0f + c.distance, -20.0f, 0.0f});
        world.Tick(kFrame);
        EXPECT_NEAR(Vector3::Distance(enemy->transform().position(), player->transform().position()), c.after,
                    1e-3f);
        engine::Destroy(enemy->gameObject());
    }
}

// The figure turns; the object carrying the body stays unturned, so the body is never re-placed.
// Without a figure the enemy turns itself.
TEST_F(EnemyTest, ChasesTheCarFacingItWithItsLeftSide) {
    for (const bool withModel : {false, true}) {
        engine::Transform* model = nullptr;
        Enemy* enemy = MakeEnemy({0.0f, 10.0f, 0.0f}, [&](Enemy& e) {
            e.movementSpeed = 500.0f;
            // Added inside the callback so that the figure is there before the enemy's build scope
            // closes.
            if (withModel) model = &world.CreateGameObject("Model", &e.transform())->transform();
        });
        Run(0.2f);
        const engine::Vector2 v = enemy->GetComponent<engine::Rigidbody2D>()->velocity();
        // The car lies straight down from the enemy, so the velocity must have a negative y and no
        // x.
        EXPECT_LT(v.y, -0.5f);
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
        const Vector3 left = -(withModel ? model : &enemy->transform())->right();
        EXPECT_NEAR(left.y, -1.0f, 1e-4f) << "its -x axis points at the car";
        if (withModel) {
            EXPECT_EQ(enemy->transform().rotation(), engine::Quaternion{}) << "the body stays unturned";
        }
        engine::Destroy(enemy->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemyTest, StandsFrozenWhileTheGameIsPausedOrInAMenu) {
    engine::Animator* animator = nullptr;
    Enemy* enemy = MakeEnemy({0.0f, 10.0f, 0.0f}, [&](Enemy& e) {
        e.movementSpeed = 500.0f;
        animator = world.CreateGameObject("Model", &e.transform())->AddComponent<engine::Animator>();
    });
    Run(0.2f);
    for (game::GameState still : {game::GameState::Paused, game::GameState::GameplayMenu}) {
        states->SetState(still);
        // Read after the state change. A full second of frames must leave the position exactly
        // equal, so even a small drift fails.
        const Vector3 at = enemy->transform().position();
        Run(1.0f);
        EXPECT_EQ(enemy->transform().position(), at) << static_cast<int>(still);
        EXPECT_FALSE(enemy->GetComponent<engine::Rigidbody2D>()->simulated());
        EXPECT_EQ(animator->speed(), 0.0f);
        // No tick comes before the next two checks, so the state change itself has to bring back
        // the body and the animator.
        states->SetState(game::GameState::Gameplay);
        EXPECT_TRUE(enemy->GetComponent<engine::Rigidbody2D>()->simulated());
        EXPECT_EQ(animator->speed(), 1.0f);
        Run(0.2f);
        EXPECT_LT(enemy->transform().position().y, at.y) << "and chases again after";
    }
}

// The car is a long box: an enemy at its far end is in reach although far from its centre.
TEST_F(EnemyTest, ReachesTheCarByItsShapesNotItsCentre) {
    engine::GameObject* trailer = world.CreateGameObject("Trailer", &player->transform());
    trailer->SetLayer(enemytest::kPlayerLayer);
    // A box 8 long centred at 4 spans x from 0 to 8. The enemy at 8.7 is 0.7 from its end, within
    // the reach of 1, and the one at 9.7 is 1.7 away.
    trailer->transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    trailer->AddComponent<engine::BoxCollider2D>()->SetSize({8.0f, 1.0f});
    Enemy* atTheEnd = MakeEnemy({8.7f, 0.0f, 0.0f});
    Enemy* beyond = MakeEnemy({9.7f, 0.0f, 0.0f});
    // A full fixed step comes first, since a frame of 1/60 s is too short to be sure of one.
    world.Tick(engine::World::fixedDeltaTime);
    world.Tick(kFrame);
    EXPECT_EQ(atTheEnd->CurrentState(), Enemy::State::attacking);
    EXPECT_EQ(beyond->CurrentState(), Enemy::State::moving);
}
