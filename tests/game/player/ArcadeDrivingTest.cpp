#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/core/NimboGameStateManager.h"
#include "game/player/IVehicleDataHolder.h"
#include "game/player/InputController.h"
#include "game/player/NimboVehicleControllerArcade.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

struct FixedSpeed : engine::Component, IVehicleDataHolder {
    float percent = 100.0f;
    float SpeedModificator() const override { return percent; }
};

constexpr float kStep = engine::World::fixedDeltaTime;

// A car on the ground with a stick to steer it, driven one physics step at a time.
struct Rig {
    engine::World world;

    Rig() {
        states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
        engine::GameObject* ui = world.CreateGameObject("Input");
        stick = ui->AddComponent<platform::Joystick>();
        input = ui->AddComponent<InputController>();
        input->SetJoystick(stick);
        engine::GameObject* car = world.CreateGameObject("Car");
        speed = car->AddComponent<FixedSpeed>();
        driving = car->AddComponent<NimboVehicleControllerArcade>();
        driving->accelerationCurve = engine::AnimationCurve::Constant(1.0f);
        driving->steeringCurve = engine::AnimationCurve::Constant(1.0f);
        driving->driftingCurve = engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
        model = world.CreateGameObject("Model", &car->transform());
        driving->model = model;
        driving->OnSkidChanged.Add([this](bool skid) { skidChanges.push_back(skid); });
    }

    engine::Transform& car() { return driving->transform(); }
    // Degrees of the nose from +y, counter-clockwise positive.
    float Heading() { return Vector2::SignedAngle(Vector2::up(), car().up()); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Tick(kStep);
    }

    NimboGameStateManager* states = nullptr;
    platform::Joystick* stick = nullptr;
    InputController* input = nullptr;
    FixedSpeed* speed = nullptr;
    NimboVehicleControllerArcade* driving = nullptr;
    engine::GameObject* model = nullptr;
    std::vector<bool> skidChanges;
};

class ArcadeDrivingRig : public ::testing::Test, public Rig {};

} // namespace

TEST(ArcadeDriving, OneStepFromRest) {
    struct Case {
        const char* name;
        Vector2 stick;
        float speedPercent;
        float angleToTarget;
        float heading;
        float throttle;
        float distance;
    };
    const float rightAngleTarget = 1.0f / (4.0f * 0.2f + 1.0f);
    const Case cases[] = {
        {"straight ahead", {0, 1}, 100, 0, 0, 1.0f * kStep * 0.6f, 0.5f},
        {"right angles turns 4 degrees", {1, 0}, 100, 90, -4, rightAngleTarget * kStep * 0.6f, 0.5f},
        {"left turns the other way", {-1, 0}, 100, -90, 4, rightAngleTarget * kStep * 0.6f, 0.5f},
        {"opposite turns the negative way", {0, -1}, 100, 180, -4, rightAngleTarget * kStep * 0.6f, 0.5f},
        {"a tenth of the stick targets half throttle", {0, 0.1f}, 100, 0, 0, 0.5f * kStep * 0.6f, 0.5f},
        {"half the stick too", {0, 0.5f}, 100, 0, 0, 0.5f * kStep * 0.6f, 0.5f},
        {"no stick", {0, 0}, 100, 0, 0, 0, 0.5f},
        {"speed stat 0 stands still", {0, 1}, 0, 0, 0, 1.0f * kStep * 0.6f, 0.0f},
        {"speed stat 150 is half as fast again", {0, 1}, 150, 0, 0, 1.0f * kStep * 0.6f, 0.75f},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.speed->percent = c.speedPercent;
        rig.stick->SetDirection(c.stick);
        rig.Step();
        EXPECT_NEAR(rig.driving->AngleToTarget(), c.angleToTarget, 1e-3f) << c.name;
        EXPECT_NEAR(rig.Heading(), c.heading, 1e-3f) << c.name;
        EXPECT_NEAR(rig.driving->AccelerationTime(), c.throttle, 1e-6f) << c.name;
        EXPECT_NEAR(rig.driving->CurrentVelocity(), c.distance, 1e-5f) << c.name;
    }
}

TEST_F(ArcadeDrivingRig, ReleasedStickLetsTheThrottleDecayAndTheDriftSettle) {
    stick->SetDirection({1, 0});
    Step(100);
    float throttle = driving->AccelerationTime();
    float drift = driving->DriftingTime();
    ASSERT_GT(throttle, 0.0f);
    ASSERT_LT(drift, 0.0f);
    stick->SetDirection({0, 0});
    Step();
    EXPECT_NEAR(driving->AccelerationTime(), throttle - throttle * kStep * 1.0f, 1e-6f);
    EXPECT_NEAR(driving->DriftingTime(), drift - drift * 10.0f * kStep, 1e-6f);
    EXPECT_FLOAT_EQ(driving->AngleToTarget(), 0.0f);
}

TEST_F(ArcadeDrivingRig, SkidTogglesOnceEachTimeTheDriftCrossesTheThreshold) {
    stick->SetDirection({1, 0});
    bool wasSkidding = false;
    for (int i = 0; i < 400; ++i) {
        // Keep the stick at right angles to the nose so the drift keeps building.
        Vector3 right = car().right();
        stick->SetDirection({right.x, right.y});
        Step();
        bool over = std::fabs(driving->CurrentDriftAngle()) >= driving->driftThresholdAngle;
        EXPECT_EQ(driving->Skid(), over) << "step " << i;
        if (over != wasSkidding) {
            EXPECT_EQ(skidChanges.back(), over);
        }
        wasSkidding = over;
    }
    ASSERT_EQ(skidChanges, std::vector<bool>{true});
    // The model yaws against the turn.
    EXPECT_NEAR(model->transform().localEulerAngles().z, 360.0f + driving->CurrentDriftAngle(), 1e-2f);
    stick->SetDirection({0, 0});
    Step(100);
    EXPECT_EQ(skidChanges, (std::vector<bool>{true, false}));
}

TEST_F(ArcadeDrivingRig, StandsStillOutsideGameplay) {
    stick->SetDirection({0, 1});
    Step(10);
    states->SetState(GameState::GameplayMenu);
    Vector3 parked = car().position();
    Step(20);
    EXPECT_EQ(car().position(), parked);
    states->SetState(GameState::Gameplay);
    Step();
    EXPECT_GT((car().position() - parked).magnitude(), 0.4f);
}
