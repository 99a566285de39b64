/*
 * Checks how linear speed, spin, force and torque combine on a free box. FreeBox builds the body
 * in the test's own World and runs one fixed step; the test then sets its motion or pushes it and
 * reads the result. Forces show up in the velocities only after another Tick.
 */
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Rigidbody2D* FreeBox(World& world) {
    GameObject* box = world.CreateGameObject("Box");
    auto* body = box->AddComponent<Rigidbody2D>();
    body->SetAngularDrag(0.0f);
    box->AddComponent<BoxCollider2D>();
    world.Tick(World::fixedDeltaTime);
    return body;
}

} // namespace

TEST(RigidbodyPointForce, PointVelocityCountsTheSpin) {
    World world;
    Rigidbody2D* body = FreeBox(world);
    body->SetVelocity({1.0f, 0.0f});
    body->SetAngularVelocity(90.0f);
    // A quarter turn a second at 2 units out moves at pi units a second, across the arm.
    Vector2 tip = body->GetPointVelocity({2.0f, 0.0f});
    EXPECT_NEAR(tip.x, 1.0f, 1e-4f);
    EXPECT_NEAR(tip.y, Mathf::PI, 1e-4f);
}

TEST(RigidbodyPointForce, OffCentreForceAndTorqueTurnTheBody) {
    World world;
    Rigidbody2D* pushed = FreeBox(world);
    pushed->AddForceAtPosition({0.0f, 10.0f}, {0.5f, 0.0f});
    world.Tick(World::fixedDeltaTime);
    EXPECT_NEAR(pushed->velocity().y, 10.0f * World::fixedDeltaTime, 1e-4f);
    // The arm (0.5, 0) crossed with the force (0, 10) gives a torque of +5, so the turn is
    // positive.
    EXPECT_GT(pushed->angularVelocity(), 0.0f);

    World other;
    Rigidbody2D* twisted = FreeBox(other);
    twisted->AddTorque(-1.0f);
    other.Tick(World::fixedDeltaTime);
    EXPECT_LT(twisted->angularVelocity(), 0.0f);
    EXPECT_NEAR(twisted->velocity().magnitude(), 0.0f, 1e-6f);
}
