/*
 * Drives a car for single physics steps in a small world and checks the push, the wheel angles and
 * the spin that result. The stick's direction goes through the joystick and InputController to the
 * VehicleController, which acts on the Rigidbody2D and on the wheels below the car. Results are
 * read straight after a fixed-length tick, so the expected numbers hold for exactly one step.
 */
#include "game/player/VehicleController.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/InputController.h"
#include "game/player/VehicleWheelController.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector2;

namespace {

// A force-driven car standing on the ground, its root laid down like every 3D model so that its
// forward axis is the world's +y.
struct ForceRig {
    ForceRig() {
        engine::GameObject* ui = world.CreateGameObject("Input");
        stick = ui->AddComponent<platform::Joystick>();
        ui->AddComponent<InputController>()->SetJoystick(stick);
        engine::GameObject* car = world.CreateGameObject("Car");
        car->transform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        body = car->AddComponent<engine::Rigidbody2D>();
        // With no drag from the body itself, a loss of spin can be put down to
        // RotationDampingFactor alone.
        body->SetAngularDrag(0.0f);
        car->AddComponent<engine::BoxCollider2D>();
        for (SteeringType type : {SteeringType::normal, SteeringType::reverse}) {
            engine::GameObject* axle = world.CreateGameObject("Wheel", &car->transform());
            world.CreateGameObject("Tyre", &axle->transform());
            auto* wheel = axle->AddComponent<VehicleWheelController>();
            wheel->steering = type;
            wheel->maxSteering = 30.0f;
            wheels.push_back(wheel);
        }
        driving = car->AddComponent<VehicleController>();
        driving->Speed = 10.0f;
        driving->RotationSpeed = 0.01f;
        driving->RotationDampingFactor = 1.1f;
    }
    float WheelYaw(int i) {
        // Euler angles may come back as 330 for a wheel turned 30 degrees left; DeltaAngle from
        // zero turns that into -30, so the sign tells the side.
        return engine::Mathf::DeltaAngle(0.0f, wheels[i]->transform().localEulerAngles().y);
    }

    engine::World world;
    platform::Joystick* stick = nullptr;
    engine::Rigidbody2D* body = nullptr;
    std::vector<VehicleWheelController*> wheels;
    VehicleController* driving = nullptr;
};

} // namespace

TEST(VehicleController, PushesAlongItsForwardAxisAndReversesWhenTheStickPointsBehind) {
    struct Case {
        const char* name;
        Vector2 stick;
        float speedAlongY;
        float normalWheel;
        float reverseWheel;
    };
    // The stick's angle from straight ahead sets the wheels: atan(0.2 / 1) is 11.3099 degrees,
    // negative to the left, and the reverse wheel takes the opposite sign. (1, -0.1) lies about
    // 95.7 degrees round, so maxSteering caps it at 30, and the car still drives forward although
    // the stick points slightly behind.
    const Case cases[] = {
        {"ahead", {0.0f, 1.0f}, 0.2f, 0.0f, 0.0f},
        {"behind, slow", {0.0f, -1.0f}, -0.2f, 0.0f, 0.0f},
        {"to the right, steering capped", {1.0f, -0.1f}, 0.2f, 30.0f, -30.0f},
        {"a little left", {-0.2f, 1.0f}, 0.2f, -11.3099f, 11.3099f},
    };
    for (const Case& c : cases) {
        // A new rig for each case starts from rest, so no speed or wheel angle carries over.
        ForceRig rig;
        rig.stick->SetDirection(c.stick);
        rig.world.Tick(engine::World::fixedDeltaTime);
        EXPECT_NEAR(rig.body->velocity().y, c.speedAlongY, 1e-3f) << c.name;
        EXPECT_NEAR(rig.WheelYaw(0), c.normalWheel, 1e-3f) << c.name;
        EXPECT_NEAR(rig.WheelYaw(1), c.reverseWheel, 1e-3f) << c.name;
    }
}

TEST(VehicleController, TurnsTowardTheStickAndDampsItsSpin) {
    {
        ForceRig right;
        right.stick->SetDirection({1.0f, 0.0f});
        right.world.Tick(engine::World::fixedDeltaTime);
        EXPECT_LT(right.body->angularVelocity(), 0.0f); // clockwise, toward +x
    }
    ForceRig idle;
    idle.world.Tick(engine::World::fixedDeltaTime);
    idle.body->SetAngularVelocity(100.0f);
    idle.world.Tick(engine::World::fixedDeltaTime);
    // One step divides the spin by the damping factor: 100 / 1.1 is about 90.91.
    EXPECT_NEAR(idle.body->angularVelocity(), 100.0f / 1.1f, 1e-2f);
}
