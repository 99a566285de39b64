/*
 * Drives a car with a simulated stick, one fixed physics step at a time, and checks the heading,
 * throttle, drift and skid that result. Rig builds a small world with the stick, its input
 * component and a car whose simple curves let the expected numbers be worked out by hand. A test
 * sets the stick, calls Step and reads the controller, while skid events collect in skidChanges.
 * Other tests change the game state, which has to hold the car, its sounds and its smoke until
 * play resumes.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/NimboGameStateManager.h"
#include "game/player/IVehicleDataHolder.h"
#include "game/player/InputController.h"
#include "game/player/NimboVehicleControllerArcade.h"
#include "game/player/NimboVehicleWheelControllerArcade.h"
#include "game/player/Player.h"
#include "game/player/SkidMark.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// Supplies the car's speed stat in percent, which a test can change: 100 gives 0.5 units a step,
// 150 gives 0.75 and 0 gives none.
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
        // With a constant curve the distance per step doesn't depend on the throttle, so the car
        // covers 0.5 units in its first step even with no stick.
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
        // Positive when the stick points clockwise of the nose, the opposite sign to heading: a
        // stick to the right gives 90 here and -4 there.
        float angleToTarget;
        float heading;
        float throttle;
        float distance;
    };
    // Target throttle with the stick at right angles to the nose: 1 / (4 x 0.2 + 1) = 0.5556
    // instead of 1. One step takes the throttle from 0 to target x kStep x 0.6, so a 0.02 s step
    // gives 0.00667, against 0.012 straight ahead.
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

// Both values shrink by a share of themselves, so they near zero without crossing it. At 0.02 s a
// step the throttle loses 2 percent and the drift 20 percent: 0.5 becomes 0.49, and -0.5 becomes
// -0.4.
TEST_F(ArcadeDrivingRig, ReleasedStickLetsTheThrottleDecayAndTheDriftSettle) {
    stick->SetDirection({1, 0});
    Step(100);
    float throttle = driving->AccelerationTime();
    float drift = driving->DriftingTime();
    // Both must be off zero first, or the decay checks below would pass with a controller that
    // does nothing.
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
    // At 4 degrees a step the car would catch up with a fixed stick 90 degrees away in about 23
    // steps.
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
    // Each step without a stick leaves about 80 percent of the drift, so 100 steps bring it well
    // under the threshold, and a single false event is added.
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

TEST_F(ArcadeDrivingRig, SoundsAndSmokePauseOutsideGameplay) {
    engine::GameObject& body = *driving->gameObject();
    auto* engineSound = body.AddComponent<engine::AudioSource>();
    auto* skidSound = body.AddComponent<engine::AudioSource>();
    // Both sounds loop and already play before the controller gets them, so they can't run out and
    // the pause checks start from live sounds.
    for (engine::AudioSource* sound : {engineSound, skidSound}) {
        sound->SetLoop(true);
        sound->SetClip({"loop", 1.0f});
        sound->Play();
    }
    driving->engineSound = engineSound;
    driving->skidSound = skidSound;
    auto smoke = [&](const char* name) {
        auto* effect = world.CreateGameObject(name, &car())->AddComponent<engine::ParticleSystem>();
        effect->main.playOnAwake = false;
        return effect;
    };
    driving->SkidSmokeLeft = smoke("SmokeLeft");
    driving->SkidSmokeRight = smoke("SmokeRight");
    driving->ExhaustSmoke = smoke("Exhaust");
    driving->ExhaustSmoke->Play();

    stick->SetDirection({0, 1});
    Step(5);
    // 0.5 units a step gives a pitch of 0.5 x 2 + 1 = 2. The skid sound is muted rather than
    // stopped while nothing skids, so it can still be paused and resumed with the engine.
    EXPECT_NEAR(engineSound->pitch(), 0.5f * 2.0f + 1.0f, 1e-4f);
    EXPECT_TRUE(skidSound->mute());
    states->SetState(GameState::Paused);
    // No step comes between SetState and these checks, so the controller has to react within that
    // call.
    EXPECT_TRUE(engineSound->isPaused());
    EXPECT_TRUE(skidSound->isPaused());
    EXPECT_TRUE(driving->ExhaustSmoke->isPaused());

    states->SetState(GameState::Gameplay);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(skidSound->isPlaying());
    EXPECT_TRUE(driving->ExhaustSmoke->isPlaying());
    // The skid smoke comes on with the game and goes again on the next step, as nothing skids.
    EXPECT_TRUE(driving->SkidSmokeLeft->isEmitting() && driving->SkidSmokeRight->isEmitting());
    Step();
    EXPECT_FALSE(driving->SkidSmokeLeft->isEmitting() || driving->SkidSmokeRight->isEmitting());
}

// The rows share one car and depend on their order: the second counts on the 4-degree turn made in
// the first.
TEST_F(ArcadeDrivingRig, WheelsSteerTowardTheStickAndRollWithTheCar) {
    engine::GameObject* axle = world.CreateGameObject("Wheel", &car());
    engine::GameObject* tyre = world.CreateGameObject("Tyre", &axle->transform());
    auto* wheel = axle->AddComponent<NimboVehicleWheelControllerArcade>();
    struct Case {
        Vector2 stick;
        float steer;
    };
    // Right at 90 degrees caps the wheels at 25 (turned clockwise); then, with the nose 4 degrees
    // right of +y, a stick 11.3 degrees left of +y is 15.3 degrees to the left.
    for (const Case& c : {Case{{1, 0}, 335.0f}, Case{{-0.2f, 1}, 15.3099f}}) {
        // Roll adds up over the steps, so the tyre starts each row unrotated to leave one step's
        // spin to compare.
        tyre->transform().SetLocalRotation({});
        stick->SetDirection(c.stick);
        Step();
        EXPECT_NEAR(axle->transform().localEulerAngles().z, c.steer, 1e-2f);
        // Half a unit a step on a tyre of radius 0.45, over one 0.02 s frame.
        float spin = 0.5f / kStep / (2.0f * engine::Mathf::PI * wheel->wheelRadius) * 360.0f * kStep;
        // 25 units a second on a circumference of 2.83 is 8.84 turns a second, or about 63.7
        // degrees in the step.
        EXPECT_NEAR(tyre->transform().localEulerAngles().x, spin, 1e-2f);
    }
}

TEST_F(ArcadeDrivingRig, LevelSmokeReplacesTheSkidSmokeUnderBothMarks) {
    auto mark = [&](const char* name) {
        return world.CreateGameObject(name, &car())->AddComponent<SkidMark>();
    };
    driving->skidMarkLeft = mark("SkidMarkLeft");
    driving->skidMarkRight = mark("SkidMarkRight");
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::ParticleSystem> old =
        world.CreateGameObject("OldSmoke", &driving->SkidMarkLeft()->transform())
            ->AddComponent<engine::ParticleSystem>();
    driving->SkidSmokeLeft = old.Get();
    // Only the left side has smoke so far, so the test covers both replacing smoke and filling an
    // empty side.
    auto* player = driving->gameObject()->AddComponent<Player>();
    player->SetTireSmokeType(engine::Template(
        "DesertDust", [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); }));
    Step();
    EXPECT_FALSE(old);
    for (auto [smoke, markOf] : {std::pair{driving->SkidSmokeLeft.Get(), driving->SkidMarkLeft()},
                                 std::pair{driving->SkidSmokeRight.Get(), driving->SkidMarkRight()}}) {
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->gameObject()->name(), "DesertDust");
        EXPECT_EQ(smoke->transform().parent(), &markOf->transform());
    }
}
