/*
 * Feeds pointer events to a DamageNumberTestSpawner and counts the damage numbers that come up.
 * Bench builds the scene and advances it, the pointer goes in through the static Input, and the
 * results are read back from the world's DamageNumbers system. Each event is fed first and ticks
 * follow, since the counts are taken after the frames that saw it.
 */
#include "game/effects/DamageNumberTestSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using engine::Vector2;

namespace {

// A camera 60 units above a disc at the origin, which sits under the middle of a 1280 x 720 window.
struct Bench {
    engine::World world;
    DamageNumberProvider* provider = nullptr;
    DamageNumberTestSpawner* spawner = nullptr;
    engine::GameObject* cube = nullptr;

    // The fixed seed makes random values repeat from run to run. Cube is filled in after
    // AddComponent, so the spawner has it by the first tick but not while it is being added.
    Bench() {
        engine::Random::InitState(7);
        engine::GameObject* eye = world.CreateGameObject("Main Camera");
        eye->transform().SetPosition({0, 0, -60});
        eye->AddComponent<engine::Camera>();
        provider = world.CreateGameObject("Numbers")->AddComponent<DamageNumberProvider>();
        provider->damageReceivedDamageNumberPrefab.lifetime = 100.0f; // every number stays countable
        cube = world.CreateGameObject("Cube");
        cube->AddComponent<engine::CircleCollider2D>()->SetRadius(2.0f);
        spawner = world.CreateGameObject("Spawner")->AddComponent<DamageNumberTestSpawner>();
        spawner->Cube = cube;
    }
    static void Pointer(engine::InputEvent::Type type, Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        engine::Input::Feed({e});
    }
    void Run(float seconds, float frame) {
        // Adding a half rounds to the nearest frame count: a quotient just under 50 would
        // otherwise be cut to 49.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i)
            world.Tick(frame);
    }
    int Spawned() { return world.System<platform::DamageNumbers>().LiveCount(); }
};

} // namespace

// Counts follow whole frames. A delay of 0.25 s at 0.02 s a frame takes 13 frames, so 50 held
// frames spawn on frames 1, 14, 27 and 40: four. The idle second may buy one number and no more,
// so a spawn has to restart the timer from nothing.
TEST(DamageNumberTestSpawner, HeldPointerSpawnsOneNumberPerSpamDelay) {
    struct Case {
        float spamDelay;
        float frame;
        int expected; // in one second held, after a second idle
    } cases[] = {
        {DamageNumberTestSpawner::defaultSpamDelay, 0.02f, 10},
        {0.25f, 0.02f, 4},
        {0.1f, 0.05f, 10},
        {0.3f, 0.1f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spamDelay);
        Bench fresh;
        fresh.spawner->SpamDelay = c.spamDelay;
        fresh.Run(1.0f, c.frame);
        EXPECT_EQ(fresh.Spawned(), 0); // the timer runs, but nothing is held
        Bench::Pointer(engine::InputEvent::Type::PointerDown, {640, 360});
        fresh.Run(c.frame, c.frame); // the idle second already reached the delay
        EXPECT_EQ(fresh.Spawned(), 1);
        fresh.Run(1.0f - c.frame, c.frame);
        EXPECT_EQ(fresh.Spawned(), c.expected);
        // Input is reached statically, not through the Bench, so the pointer is let go before the
        // next case counts its idle second.
        Bench::Pointer(engine::InputEvent::Type::PointerUp, {640, 360});
        fresh.Run(1.0f, c.frame);
        EXPECT_EQ(fresh.Spawned(), c.expected);
    }
}

TEST(DamageNumberTestSpawner, NumbersAppearOnlyWhereThePointerMeetsAColliderAndFollowTheCube) {
    Bench b;
    b.Run(0.2f, 0.02f);
    Bench::Pointer(engine::InputEvent::Type::PointerDown, {40, 40}); // over bare ground
    b.Run(0.5f, 0.02f);
    EXPECT_EQ(b.Spawned(), 0);
    Bench::Pointer(engine::InputEvent::Type::PointerMove, {640, 360});
    b.Run(0.02f, 0.02f);
    Bench::Pointer(engine::InputEvent::Type::PointerUp, {640, 360});
    const auto& numbers = b.world.System<platform::DamageNumbers>();
    ASSERT_EQ(numbers.LiveCount(), 1);
    const auto before = numbers.Showing({1280, 720}).front();
    EXPECT_EQ(before.look->name, b.provider->DamageReceivedDamageNumberPrefab().name);
    const int value = std::stoi(before.text);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 100);

    // No tick follows the move, so Showing must work out the place from the cube's present
    // position; before is a copy and keeps the old one.
    b.cube->transform().SetPosition({10, 0, 0});
    const auto after = numbers.Showing({1280, 720}).front();
    EXPECT_GT(after.screen.x - before.screen.x, 100.0f); // ten units to the right, some 180 pixels
    EXPECT_NEAR(after.screen.y, before.screen.y, 1.0f);
}
