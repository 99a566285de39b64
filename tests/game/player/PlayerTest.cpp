/*
 * Takes a car through a run and checks its health, experience, weapon mounts, crashes and pausing.
 * PlayerRun's constructor prepares the stats, a vehicle and a template that BuildCar fills in;
 * Start creates the run controller, ticks once so that the car exists, and hooks up listeners that
 * log health changes, damage and deaths. A test therefore calls Start before it touches the car;
 * the crash test sets its level ahead of that. AddStats changes the stats during the run, while
 * PopUps and Reports read back what was shown and tracked.
 */
#include "game/player/Player.h"

#include "engine/audio/AudioSource.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/VehicleContainer.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/StatItem.h"
#include "game/stats/StatTestKit.h"
#include "game/weapons/DamageNumberProvider.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <deque>

using namespace game;
using engine::Vector3;

namespace {

// Something the car can ram: records what the crash did to it.
struct Dummy : engine::Component, IDamageable {
    std::vector<float> hits;
    std::vector<engine::Vector2> pushes;
    float CurrentHealth() const override { return 100.0f; }
    // False says the hit didn't kill, so to the car the dummy stays alive however much damage it
    // takes.
    bool TakeDamage(float damage, bool) override {
        hits.push_back(damage);
        return false;
    }
    void Knockback(engine::Vector2 push) override { pushes.push_back(push); }
    void Die() override {}
};

struct TestWeapon : WeaponController {};

// One level with the run controller, its stats and a car with three mounts (top, side, side).
class PlayerRun : public AnalyticsFixture {
protected:
    PlayerRun() {
        Create<Nimbo::NimboEventManager>("Tracking");
        levelData = Create<LevelDataHolder>("LevelData");
        states = Create<NimboGameStateManager>("States");
        Create<DamageNumberProvider>("DamageNumbers");
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0.0f, 0.0f, -60.0f});
        eye->AddComponent<engine::Camera>();

        // Apart from maxHealth these are percentages: 100 points at 100 percent give the car 100
        // health, and the other two leave experience gains and speed unscaled.
        for (auto [stat, value] : {std::pair{&maxHealth, 100.0f},
                                   {&maxHealthModifier, 100.0f},
                                   {&expGain, 100.0f},
                                   {&speed, 100.0f}})
            defaults.StatValues.push_back(statkit::Value(*stat, value));
        Vehicle& car = vehicles.Vehicles.emplace_back();
        car.ID = 1;
        car.Model = "TestCar";
        car.SlotLayout = {WeaponSlotType::top, WeaponSlotType::side, WeaponSlotType::side};
        templates.Add(engine::Template("TestCar", [](engine::GameObject& root) { BuildCar(root); }));
        levelData->SetLevelData(0, 1, 1);
    }

    // Passed on as a template callback and static, so it takes the world from root and can't reach
    // the fixture's members.
    static void BuildCar(engine::GameObject& root) {
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // The length of 4 puts the nose 2 units ahead of the car's centre, a distance the crash
        // test counts on.
        root.AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 4.0f});
        auto* player = root.AddComponent<Player>();
        engine::World& world = root.world();
        world.CreateGameObject("Model", &root.transform());
        player->levelUpVfx =
            world.CreateGameObject("LevelUp", &root.transform())->AddComponent<engine::ParticleSystem>();
        player->levelUpVfx->main.playOnAwake = false;
        player->healUpSfx = root.AddComponent<engine::AudioSource>();
        player->healUpSfx->SetClip({"heal", 1.0f});
        player->healUpSfx->SetPlayOnAwake(false);
        // Puts the mounts at heights 1, 0 and -1, so a weapon's position tells which mount it sits
        // on.
        float y = 1.0f;
        // The order matters: it gives index 0 to the top mount and 1 and 2 to the side mounts, as
        // the mount test expects, and it repeats the vehicle's SlotLayout.
        for (WeaponSlotType type : {WeaponSlotType::top, WeaponSlotType::side, WeaponSlotType::side}) {
            engine::GameObject* mount = world.CreateGameObject("Slot", &root.transform());
            mount->transform().SetLocalPosition({0.0f, y--, 0.0f});
            auto* slot = mount->AddComponent<WeaponSlot>();
            slot->slotType = type;
            player->WeaponSlots.emplace_back(slot);
        }
    }

    // Starts the run: the car is placed and every first run happens.
    Player& Start() {
        {
            engine::BuildScope scope(world);
            run = Create<GameController>("Run");
            run->VehicleContainer = &vehicles;
            run->Templates = &templates;
            run->defaultVehicleStats = &defaults;
        }
        world.Tick(engine::World::fixedDeltaTime);
        player = Player::Instance();
        // The listeners join after the first tick, so events raised while the car is being set up
        // aren't logged.
        player->HealthChanged.Add(
            [this](float health, float max) { healthChanges.emplace_back(health, max); });
        player->DamageReceived.Add([this](float damage) { damages.push_back(damage); });
        player->Died.Add([this](IDamageable&) { ++deaths; });
        return *player;
    }

    long Reports(const std::string& name) const {
        return std::count_if(game.designEvents.begin(), game.designEvents.end(),
                             [&](const auto& design) { return design.event.ends_with(":" + name); });
    }
    std::vector<std::string> PopUps(const std::string& look) {
        std::vector<std::string> texts;
        // Lists the pop-ups still on show, so tests read them soon after the event that caused
        // them.
        for (const auto& shown : world.System<platform::DamageNumbers>().Showing({1280.0f, 720.0f}))
            if (shown.look->name == look) texts.push_back(shown.text);
        return texts;
    }
    void AddStats(std::initializer_list<std::pair<const Stat*, float>> values) {
        StatItem& item = extras.emplace_back();
        for (auto [stat, value] : values)
            item.StatValues.push_back(statkit::Value(*stat, value));
        run->AddStatData(item);
    }

    Stat maxHealth = statkit::MakeStat(StatType::MaxHealth);
    Stat maxHealthModifier = statkit::MakeStat(StatType::MaxHealthModifier);
    Stat expGain = statkit::MakeStat(StatType::ExpGainModifier);
    Stat speed = statkit::MakeStat(StatType::MovementSpeedModifier);
    StatItem defaults;
    // A deque keeps earlier items at their addresses when more are added at the end, so any
    // reference still held to one stays good.
    std::deque<StatItem> extras;
    VehicleContainer vehicles;
    engine::TemplateRegistry templates;
    LevelDataHolder* levelData = nullptr;
    NimboGameStateManager* states = nullptr;
    GameController* run = nullptr;
    Player* player = nullptr;
    std::vector<std::pair<float, float>> healthChanges;
    std::vector<float> damages;
    int deaths = 0;
};

} // namespace

TEST_F(PlayerRun, StartsAtFullHealthFromTheRunsStats) {
    Player& car = Start();
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(car.MaxHealth(), 100.0f);
    EXPECT_FLOAT_EQ(car.SpeedModificator(), 100.0f);
}

TEST_F(PlayerRun, HealthStaysWithinZeroAndMaximumAndChangesOnlyWhenItMoves) {
    struct Case {
        const char* name;
        std::function<void(Player&)> act;
        float health;
        bool raised;
    };
    // The rows share one car and must run in this order: 100 drops to 70, the heal fills the
    // missing 30 and is cut off at 100, two more heals change nothing, and 250 damage stops at 0.
    const Case cases[] = {
        {"a hit", [](Player& p) { p.TakeDamage(30.0f, false); }, 70.0f, true},
        {"healing past the top", [](Player& p) { p.HealPercentage(50.0f); }, 100.0f, true},
        {"healing at full health", [](Player& p) { p.HealTotal(20.0f); }, 100.0f, false},
        {"a heal of a share", [](Player& p) { p.HealPercentage(10.0f); }, 100.0f, false},
        {"a hit through the floor", [](Player& p) { p.TakeDamage(250.0f, false); }, 0.0f, true},
    };
    Player& car = Start();
    for (const Case& c : cases) {
        healthChanges.clear();
        c.act(car);
        EXPECT_FLOAT_EQ(car.CurrentHealth(), c.health) << c.name;
        EXPECT_EQ(!healthChanges.empty(), c.raised) << c.name;
        if (c.raised) {
            EXPECT_EQ(healthChanges.back(), (std::pair{c.health, 100.0f})) << c.name;
        }
    }
}

TEST_F(PlayerRun, TheKillingHitReportsOnceAndLaterHitsDoNothing) {
    Player& car = Start();
    // Leaves 20 health, so the next hit of 30 kills. The damage event then carries the full 30,
    // not the 20 that was left.
    car.TakeDamage(80.0f, false);
    damages.clear();
    EXPECT_TRUE(car.TakeDamage(30.0f, false));
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 0.0f);
    EXPECT_EQ(damages, std::vector<float>{30.0f});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Reports(Player::PlayerDiedEvent), 1);
    // A dead car refuses hits: the call returns false, with no damage event and no second death,
    // until Revive restores its health.
    EXPECT_FALSE(car.TakeDamage(30.0f, false));
    EXPECT_EQ(damages.size(), 1u);
    EXPECT_EQ(deaths, 1);

    car.Revive();
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 100.0f);
    EXPECT_FALSE(car.TakeDamage(10.0f, false));
    EXPECT_EQ(damages.size(), 2u);
}

TEST_F(PlayerRun, ImmuneCarIgnoresHits) {
    Player& car = Start();
    car.isVulnerable = false;
    EXPECT_FALSE(car.TakeDamage(500.0f, false));
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 100.0f);
    EXPECT_TRUE(damages.empty());
}

TEST_F(PlayerRun, MaximumHealthPercentageKeepsTheHealthShare) {
    Player& car = Start();
    car.TakeDamage(50.0f, false);
    // The modifier goes from 100 to 120 percent, so the maximum becomes 120 and a half-full car
    // goes from 50 to 60.
    AddStats({{&maxHealthModifier, 20.0f}});
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 60.0f);
    EXPECT_FLOAT_EQ(healthChanges.back().first, 60.0f);
    EXPECT_FLOAT_EQ(healthChanges.back().second, 120.0f);

    // A flat maximum-health gain leaves health where it is, without a change event.
    healthChanges.clear();
    // (100 + 50) x 120 percent = 180, so the flat part is added before the percentage applies.
    AddStats({{&maxHealth, 50.0f}});
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 60.0f);
    EXPECT_FLOAT_EQ(car.MaxHealth(), 180.0f);
    EXPECT_TRUE(healthChanges.empty());
}

TEST_F(PlayerRun, HealingShowsWhatItActuallyAdds) {
    Player& car = Start();
    car.TakeDamage(10.0f, false);
    EXPECT_FALSE(car.healUpSfx->isPlaying());
    // The car lacks 10 health, so 10 of the 50 offered are added, and the pop-up shows that
    // figure.
    car.HealTotal(50.0f);
    EXPECT_TRUE(car.healUpSfx->isPlaying());
    EXPECT_FLOAT_EQ(car.CurrentHealth(), 100.0f);
    EXPECT_EQ(PopUps("Heal"), std::vector<std::string>{"10"});
    EXPECT_EQ(PopUps("DamageReceived"), std::vector<std::string>{"10"});
}

TEST_F(PlayerRun, ExperienceLevelsOnceAGainAndCarriesOver) {
    Player& car = Start();
    std::vector<std::pair<int, float>> levels;
    std::vector<float> experience;
    car.LevelUp.Add([&](int level, float exp) { levels.emplace_back(level, exp); });
    car.ExpChanged.Add([&](float exp) { experience.push_back(exp); });

    // One gain raises the car by a single level, even when the total is past two thresholds.
    // Experience isn't spent on levels: the total stays 40 and is compared again on the next call,
    // which is how a gain of 0 brings level 2.
    car.AddExp(40.0f);
    EXPECT_EQ(car.CurrentLevel(), 1);
    EXPECT_NEAR(car.NextLevelExpThreshold(), 32.9961f, 1e-3f);
    car.AddExp(0.0f); // 40 is past the new threshold already
    EXPECT_EQ(car.CurrentLevel(), 2);
    EXPECT_NEAR(car.NextLevelExpThreshold(), 72.8692f, 1e-3f);
    car.AddExp(0.0f);
    EXPECT_EQ(car.CurrentLevel(), 2);
    EXPECT_EQ(levels, (std::vector<std::pair<int, float>>{{1, 40.0f}, {2, 40.0f}}));
    // A gain of 0 still raises the event, and it counts as a collected orb as well.
    EXPECT_EQ(experience, (std::vector<float>{40.0f, 40.0f, 40.0f}));
    EXPECT_EQ(Reports(Player::ExpOrbFirstTimeCollectedEvent), 1);
    EXPECT_EQ(car.ExpOrbCollectedCount(), 3);
    EXPECT_EQ(PopUps("LevelUp"), (std::vector<std::string>{Player::LevelUpText, Player::LevelUpText}));

    AddStats({{&expGain, 50.0f}});
    // Gains are now scaled by 100 + 50 = 150 percent, so 10 adds 15 to the 40 already held.
    car.AddExp(10.0f);
    EXPECT_FLOAT_EQ(car.CurrentExperience(), 55.0f);
}

TEST_F(PlayerRun, WeaponsTakeTheFirstFreeMountOfTheirType) {
    Player& car = Start();
    // Sized once and not grown later, since the WeaponData of each equipped controller is compared
    // with the address of an element.
    std::vector<Weapon> weapons(6);
    const WeaponSlotType order[] = {WeaponSlotType::side, WeaponSlotType::side, WeaponSlotType::side,
                                    WeaponSlotType::top,  WeaponSlotType::top,  WeaponSlotType::rear};
    // In turn: two side weapons fill mounts 1 and 2, the third finds none free, the first top
    // weapon takes mount 0, the second finds it taken, and the rear weapon has no mount of its
    // type.
    const int expectedSlot[] = {1, 2, -1, 0, -1, -1};
    std::vector<WeaponController*> equipped;
    car.OnWeaponEquipped.Add([&](WeaponController& weapon) { equipped.push_back(&weapon); });
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        weapons[i].SlotType = order[i];
        weapons[i].Model =
            engine::Template("Gun", [](engine::GameObject& root) { root.AddComponent<TestWeapon>(); });
        std::size_t before = equipped.size();
        bool took = car.EquipWeapon(weapons[i]);
        EXPECT_EQ(took, expectedSlot[i] >= 0) << "weapon " << i;
        if (!took) {
            EXPECT_EQ(equipped.size(), before) << "weapon " << i;
            continue;
        }
        WeaponSlot& slot = *car.WeaponSlots[static_cast<std::size_t>(expectedSlot[i])];
        WeaponController* weapon = equipped.back();
        EXPECT_EQ(slot.EquippedWeapon(), weapon) << "weapon " << i;
        EXPECT_EQ(weapon->WeaponData, &weapons[i]) << "weapon " << i;
        EXPECT_EQ(weapon->WeaponSlot.Get(), &slot) << "weapon " << i;
        EXPECT_EQ(weapon->transform().position(), slot.transform().position()) << "weapon " << i;
        EXPECT_EQ(weapon->transform().rotation(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(equipped.size(), 3u);
}

struct CrashCase {
    const char* name;
    float perStep;
    int level;
    float playerDamage;
    float enemyDamage;
    float push;
};

class PlayerCrash : public PlayerRun, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(PlayerCrash, RammingAnEnemyHurtsBothByImpact) {
    const CrashCase& c = GetParam();
    levelData->SetLevelData(c.level, 1, 1);
    Player& car = Start();
    // With a radius of 0.5 the near edge lies 2.6 ahead of a moving car's start, so the nose is at
    // 2.5 after one step and past the edge after two. For the standing car the edge is at 1.9,
    // already behind the nose at 2.
    engine::GameObject* zombie = world.CreateGameObject("Zombie");
    // Ahead of the car's nose (2 units out): reached on the second step, or touching at once.
    zombie->transform().SetPosition({0.0f, c.perStep > 0.0f ? 3.1f : 2.4f, 0.0f});
    zombie->AddComponent<engine::Rigidbody2D>();
    zombie->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* dummy = zombie->AddComponent<Dummy>();
    // Stops at the first hit so that a single contact is measured; the limit of 3 steps ends the
    // loop if the crash never comes.
    for (int step = 0; step < 3 && dummy->hits.empty(); ++step) {
        car.transform().Translate({0.0f, c.perStep, 0.0f});
        world.Tick(engine::World::fixedDeltaTime);
    }
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_NEAR(damages[0], c.playerDamage, 1e-3f);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_NEAR(dummy->hits[0], c.enemyDamage, 1e-2f);
    // Only the size of the push can be compared closely, as its direction is jittered. The next
    // check allows 20.5 degrees, slightly over the limit, to leave room for rounding.
    EXPECT_NEAR(dummy->pushes[0].magnitude(), c.push, 1e-1f);
    // The push leaves at most 20 degrees off straight ahead.
    EXPECT_GE(dummy->pushes[0].y, c.push * std::cos(20.5f * engine::Mathf::Deg2Rad));
    EXPECT_EQ(PopUps("DamageReceived").size(), 1u);
}

// The case names have no spaces because they become part of the test names, where gtest doesn't
// allow them. HarderLevel works out as 0.2 x 1.2 = 0.24 and 16 x 1.44 = 23.04, with the push
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Crashes, PlayerCrash,
    ::testing::Values(CrashCase{"HeadOn", 0.5f, 0, 0.2f, 16.0f, 500.0f},
                      CrashCase{"StandingStill", 0.0f, 0, 0.0f, 0.0f, 0.0f},
                      // Level 1: the car's crash damage x 1.2, the enemy's x 1.2 squared.
                      CrashCase{"HarderLevel", 0.5f, 1, 0.24f, 23.04f, 500.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRun, OutsideGameplayTheBodyRestsAndStartedEffectsPause) {
    Player& car = Start();
    auto* body = car.GetComponent<engine::Rigidbody2D>();
    // 10 experience is enough for the first level, and that starts the effect which the state
    // change then has to pause.
    car.AddExp(10.0f);
    world.Tick(engine::World::fixedDeltaTime);
    ASSERT_TRUE(car.levelUpVfx->isPlaying());
    states->SetState(GameState::GameplayMenu);
    EXPECT_FALSE(body->simulated());
    EXPECT_TRUE(car.levelUpVfx->isPaused());
    states->SetState(GameState::Gameplay);
    EXPECT_TRUE(body->simulated());
    EXPECT_TRUE(car.levelUpVfx->isPlaying());
}
