/*
 * Checks where the following camera ends up relative to a car that moves a known distance each
 * step. CameraRig builds the game state, the car on its conveyor and the camera; one tick moves
 * the car and brings the camera after it. The tests cover the zoomed offset with its look-ahead,
 * the easing toward the goal, the freeze outside gameplay and the rule that a second controller
 * gives way to the first.
 */
#include "game/player/CameraController.h"

#include "engine/core/World.h"
#include "game/core/NimboGameStateManager.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

using engine::Vector3;
using game::CameraController;

namespace {

// Moves the car along its nose by a fixed distance each physics step, before anything samples it.
struct Conveyor : engine::Component {
    // Units per physics step; at 0 the car stays put, and so does the camera's goal.
    float perStep = 0.0f;
    // Takes no notice of the game state, so the car keeps moving while the camera is frozen, and a
    // still camera can't be put down to a still target.
    void FixedUpdate() override { transform().Translate(transform().up() * perStep); }
};

const Vector3 kOffset{0.0f, 0.0f, -60.0f};

struct CameraRig {
    CameraRig() {
        states = world.CreateGameObject("States")->AddComponent<game::NimboGameStateManager>();
        engine::GameObject* car = world.CreateGameObject("Car");
        conveyor = car->AddComponent<Conveyor>();
        car->AddComponent<game::Player>();
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->transform().SetPosition(kOffset);
        camera = eye->AddComponent<CameraController>();
        camera->CameraOffset = kOffset;
    }
    Vector3 CarPosition() { return conveyor->transform().position(); }
    Vector3 CameraPosition() { return camera->transform().position(); }

    engine::World world;
    game::NimboGameStateManager* states = nullptr;
    Conveyor* conveyor = nullptr;
    CameraController* camera = nullptr;
};

} // namespace

TEST(CameraController, SitsAtTheZoomedOffsetAndLooksAheadWithSpeed) {
    struct Case {
        const char* name;
        float perStep;
        float zoom;
        float lookAhead;
    };
    // In the moving row the zoom is 0.55 + 0.5 x 0.35 = 0.725. With the car at y = 0.5 the camera
    // belongs at y = 0.5 + 9 = 9.5 and z = -60 x 0.725 = -43.5.
    const Case cases[] = {
        {"standing still", 0.0f, 0.55f, 0.0f},
        {"half a unit a step", 0.5f, 0.55f + 0.5f * 0.35f, 9.0f},
    };
    for (const Case& c : cases) {
        CameraRig rig;
        rig.conveyor->perStep = c.perStep;
        rig.world.Tick(engine::World::fixedDeltaTime);
        // The first goal lies more than 10 units from the authored place, so it is reached at once.
        Vector3 expected = rig.CarPosition() + kOffset * c.zoom + Vector3{0.0f, c.lookAhead, 0.0f};
        EXPECT_EQ(rig.CameraPosition(), expected) << c.name;
        EXPECT_NEAR(rig.camera->LookAheadDirection().y, c.lookAhead, 1e-4f) << c.name;
    }
}

TEST(CameraController, EasesFasterTheFurtherItIsFromItsGoal) {
    struct Case {
        float distance;
        float blend;
    };
    // The rows fit a blend of distance / 10 held between 0.01 and 1: 5 gives 0.5 and leaves 2.5 to
    // go, 0.05 would give 0.005 but is raised to 0.01, and 20 is cut to 1 and arrives at once.
    const Case cases[] = {{5.0f, 0.5f}, {0.05f, 0.01f}, {20.0f, 1.0f}};
    for (const Case& c : cases) {
        CameraRig rig;
        rig.world.Tick(engine::World::fixedDeltaTime);
        // The car stands still here, so the goal reached in the first tick is also the goal of the
        // second.
        Vector3 goal = rig.CameraPosition();
        rig.camera->transform().SetPosition(goal + Vector3{c.distance, 0.0f, 0.0f});
        rig.world.Tick(engine::World::fixedDeltaTime);
        EXPECT_NEAR(rig.CameraPosition().x - goal.x, c.distance * (1.0f - c.blend), 1e-4f) << c.distance;
    }
}

TEST(CameraController, FreezesOutsideGameplay) {
    CameraRig rig;
    rig.conveyor->perStep = 0.5f;
    rig.world.Tick(engine::World::fixedDeltaTime);
    rig.states->SetState(game::GameState::GameplayMenu);
    Vector3 frozen = rig.CameraPosition();
    rig.world.Tick(engine::World::fixedDeltaTime);
    EXPECT_EQ(rig.CameraPosition(), frozen);
    rig.states->SetState(game::GameState::Gameplay);
    rig.world.Tick(engine::World::fixedDeltaTime);
    EXPECT_NE(rig.CameraPosition(), frozen);
}

TEST(CameraController, FollowsThePlayerAndASecondCameraRemovesItsController) {
    CameraRig rig;
    engine::Ref<CameraController> second =
        rig.world.CreateGameObject("Camera2")->AddComponent<CameraController>();
    rig.world.Tick(engine::World::fixedDeltaTime);
    EXPECT_EQ(CameraController::Instance(), rig.camera);
    EXPECT_FALSE(second);
    EXPECT_EQ(rig.camera->Target(), &rig.conveyor->transform());
}
