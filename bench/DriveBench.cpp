// One physics step of the player's car: the player's motion sampling, the arcade driving with
// drift and tilt, the wheel visuals and the follow camera, with the stick sweeping round.

#include "engine/core/World.h"
#include "game/content/VehicleModels.h"
#include "game/content/VehicleTemplates.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/Vehicle.h"
#include "game/player/CameraController.h"
#include "game/player/InputController.h"
#include "platform/joystick/Joystick.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace game;

void DriveStep(benchmark::State& state) {
    engine::World world;
    world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
    engine::GameObject* ui = world.CreateGameObject("Input");
    auto* stick = ui->AddComponent<platform::Joystick>();
    // The loop keeps its own pointer to this stick, so a direction set there is read through the
    // input controller rather than pushed straight at the car.
    ui->AddComponent<InputController>()->SetJoystick(stick);

    Vehicle vehicle;
    vehicle.SlotLayout = {WeaponSlotType::top, WeaponSlotType::side, WeaponSlotType::rear};
    VehicleModel look;
    look.slots = {{0.0f, 0.0f}, {-0.8f, 0.8f}, {0.0f, -1.8f}};
    const auto acceleration = engine::AnimationCurve::Smooth({{0.0f, 0.0f}, {0.3f, 0.6f}, {1.0f, 1.0f}});
    const auto steering = engine::AnimationCurve::Smooth({{0.0f, 0.6f}, {1.0f, 1.0f}});
    const auto drifting = engine::AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // The model takes the curves by address, not by value, which is why they are named locals of
    // this function: they have to stay alive through every timed step, and a temporary here would
    // leave a dangling pointer.
    look.accelerationCurve = &acceleration;
    look.steeringCurve = &steering;
    look.driftingCurve = &drifting;
    BuildVehicle(*world.CreateGameObject("Car"), vehicle, look);

    engine::GameObject* eye = world.CreateGameObject("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -60.0f});
    eye->AddComponent<CameraController>();

    float heading = 0.0f;
    for (auto _ : state) {
        // In radians: a full circle takes about 126 steps (6.283 / 0.05). Cosine and sine of one
        // angle give a direction of length 1, so only the stick's direction changes from step to
        // step, never how far it is pushed.
        heading += 0.05f;
        stick->SetDirection({std::cos(heading), std::sin(heading)});
        world.Tick(engine::World::fixedDeltaTime);
    }
}

} // namespace

BENCHMARK(DriveStep)->Name("Drive/Step")->Unit(benchmark::kMicrosecond);
