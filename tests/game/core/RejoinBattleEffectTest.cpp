/*
 * Checks the wave that pushes enemies away from the car: how the force falls with distance, which
 * bodies it moves and how long it lasts. The order of steps matters: zombies are placed first,
 * Wave ticks once so that the physics knows them and then creates the effect under a car object,
 * and the next tick applies the push. The tests read the force back from the speed gained in that
 * one step.
 */
#include "game/core/RejoinBattleEffect.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/RejoinBattleEffectTemplate.h"
#include "game/core/GameLayers.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector2;
using game::GameLayers;
using game::RejoinBattleEffect;

constexpr float kStep = engine::World::fixedDeltaTime;

class RejoinBattleEffectTest : public ::testing::Test {
protected:
    // Defines the layers before a test makes its first body and puts it on one of them.
    RejoinBattleEffectTest() { GameLayers::Define(); }

    // A body of mass 1 without drag, so a force F for one step changes its speed by F × step.
    engine::Rigidbody2D* Zombie(Vector2 at, int layer = GameLayers::Enemy) {
        GameObject* body = world.CreateGameObject("Zombie");
        body->SetLayer(layer);
        body->transform().SetPosition({at.x, at.y, 0.0f});
        body->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return body->AddComponent<engine::Rigidbody2D>();
    }
    // The wave from the car, which stands at `car`; the bodies are seen by the physics first.
    GameObject* Wave(engine::Vector3 car = {}) {
        world.Tick(kStep);
        GameObject* carObject = world.CreateGameObject("Car");
        carObject->transform().SetPosition(car);
        return game::RejoinBattleEffectTemplate({"rejoin_wave", 1.2f}).Instantiate(&carObject->transform());
    }
    // Speed gained in the step the push is applied.
    static float Gained(const engine::Rigidbody2D& body) { return body.velocity().magnitude() / kStep; }

    engine::World world;
};

TEST_F(RejoinBattleEffectTest, PushFallsOffFromTheCentreToTheEdge) {
    // The expected force is 1000 × (1 − distance / 10). The offset {3, 4} lies 5 away and gets
    // 500, while {6, 8} lies at exactly 10, where nothing is left.
    struct Case {
        Vector2 offset;
        float force;
    } cases[] = {
        {{4.0f, 0.0f}, 600.0f}, {{0.0f, -1.0f}, 900.0f}, {{6.0f, 8.0f}, 0.0f}, {{3.0f, 4.0f}, 500.0f}};
    // Away from the origin, so a push measured from the world's centre instead of the car would
    // fail the test.
    const engine::Vector3 car{20.0f, -5.0f, 0.0f};
    std::vector<engine::Rigidbody2D*> bodies;
    for (const Case& c : cases)
        bodies.push_back(Zombie(Vector2(car) + c.offset));
    Wave(car);
    world.Tick(kStep);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Gained(*bodies[i]), cases[i].force, 1.0f);
        // A body that gained no speed has no direction to compare.
        if (cases[i].force == 0.0f) continue;
        // Straight away from the car.
        const Vector2 direction = bodies[i]->velocity().normalized();
        EXPECT_NEAR(direction.x, cases[i].offset.normalized().x, 1e-3f);
        EXPECT_NEAR(direction.y, cases[i].offset.normalized().y, 1e-3f);
    }
}

TEST_F(RejoinBattleEffectTest, OnlyEnemiesInReachWithABodyArePushed) {
    // The car and the orb stand only 2 units away, well in reach, so it is the layer alone that
    // spares them.
    engine::Rigidbody2D* car = Zombie({0.0f, 2.0f}, GameLayers::Player);
    engine::Rigidbody2D* orb = Zombie({2.0f, 0.0f}, GameLayers::Pickup);
    // At 12 units this enemy is past the reach of 10, even counting its radius of 0.5.
    engine::Rigidbody2D* far = Zombie({0.0f, 12.0f});
    // On the enemy layer and in reach, this object differs from a target only in having a collider
    // without a Rigidbody2D.
    GameObject* post = world.CreateGameObject("Post");
    post->SetLayer(GameLayers::Enemy);
    post->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    post->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    // At distance 0 the falloff alone would give the full 1000, so a gain below 1 shows that this
    // case is handled apart.
    engine::Rigidbody2D* onTop = Zombie({0.0f, 0.0f});
    Wave();
    world.Tick(kStep);
    EXPECT_EQ(car->velocity().magnitude(), 0.0f);
    EXPECT_EQ(orb->velocity().magnitude(), 0.0f);
    EXPECT_EQ(far->velocity().magnitude(), 0.0f);
    EXPECT_EQ(post->transform().position(), engine::Vector3(-3.0f, 0.0f, 0.0f)) << "no body: skipped";
    EXPECT_LT(Gained(*onTop), 1.0f) << "at the centre there is no direction to push in";
}

TEST_F(RejoinBattleEffectTest, RingIsAsWideAsTheReachAndTheWaveGoesAfterTwoSeconds) {
    // Held in a Ref because the wave is destroyed during the test; the Ref then reads false where
    // a raw pointer would dangle.
    engine::Ref<GameObject> wave = Wave();
    auto* effect = wave->GetComponent<RejoinBattleEffect>();
    ASSERT_TRUE(effect->vfx);
    // The scale of 10 equals the distance at which the push falls to zero in the first test.
    EXPECT_EQ(effect->vfx->transform().localScale(), engine::Vector3(10.0f, 10.0f, 1.0f));
    EXPECT_EQ(wave->transform().parent()->gameObject()->name(), "Car");
    // Stops a little short of two seconds, so that rounding in the summed steps cannot tip it
    // over; the ten steps below then pass the limit.
    for (float t = 0.0f; t < 1.9f; t += kStep)
        world.Tick(kStep);
    EXPECT_TRUE(wave);
    for (int i = 0; i < 10; ++i)
        world.Tick(kStep);
    EXPECT_FALSE(wave);
}

} // namespace
