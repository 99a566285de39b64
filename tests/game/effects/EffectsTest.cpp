/*
 * Checks how Rotator and Scaler change a transform over simulated time, with and without a
 * NimboGameStateManager in the world. Tests set a rate per second, tick in fixed steps of kFrame
 * and compare the transform with rate times time. A test that loops over modes builds a world of
 * its own for each, so that no turn or growth carries over.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/core/NimboGameStateManager.h"
#include "game/effects/Rotator.h"
#include "game/effects/Scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace game;
using engine::Vector3;

namespace {

constexpr float kFrame = 0.02f;

struct EffectsTest : ::testing::Test {
    engine::World world;
    NimboGameStateManager* states = nullptr;

    // Only tests about freezing call this; in the others states stays null and the world has no
    // manager at all.
    void WithStateManager() {
        states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            world.Tick(kFrame);
    }
    // Degrees the object has turned about z from where it started.
    static float TurnAboutZ(const engine::Component& c) {
        // atan2 answers within -180 to 180 degrees, so a turn past half a circle would read as
        // negative. The largest turn measured here is 135.
        const Vector3 right = c.transform().right();
        return std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg;
    }
};

TEST_F(EffectsTest, RotatorTurnsAQuarterASecondOnlyInGameplay) {
    WithStateManager();
    auto* rotator = world.CreateGameObject("Spinner")->AddComponent<Rotator>();
    rotator->Direction = {0.0f, 0.0f, 90.0f};
    Run(1.0f);
    // 50 frames of 1.8 degrees make 90. The tolerance of 1 is smaller than one frame's turn, so a
    // single frame too many or too few fails.
    EXPECT_NEAR(TurnAboutZ(*rotator), 90.0f, 1.0f);
    for (GameState frozen : {GameState::Paused, GameState::GameplayMenu}) {
        states->SetState(frozen);
        Run(1.0f);
        EXPECT_NEAR(TurnAboutZ(*rotator), 90.0f, 1.0f) << static_cast<int>(frozen);
        // Back to gameplay before the next state is tried, and so that the last half second turns
        // again: 90 + 25 * 1.8 = 135.
        states->SetState(GameState::Gameplay);
    }
    Run(0.5f);
    EXPECT_NEAR(TurnAboutZ(*rotator), 135.0f, 1.0f);
}

TEST_F(EffectsTest, RotatorWithoutStateManagerTurnsAlways) {
    auto* rotator = world.CreateGameObject("Spinner")->AddComponent<Rotator>();
    rotator->Direction = {0.0f, 0.0f, -90.0f};
    Run(1.0f);
    EXPECT_NEAR(TurnAboutZ(*rotator), -90.0f, 1.0f);
}

TEST_F(EffectsTest, RotatorTurnsAboutTheWorldOrItsOwnAxes) {
    for (const engine::Space space : {engine::Space::World, engine::Space::Self}) {
        engine::World round;
        auto* rotator = round.CreateGameObject("Spinner")->AddComponent<Rotator>();
        // Tipped over: its own z lies along the world's +y.
        rotator->transform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        rotator->Direction = {0.0f, 0.0f, 90.0f};
        rotator->space = space;
        for (int i = 0; i < 50; ++i)
            round.Tick(kFrame);
        // Tipping about x leaves the object's x axis where it was, so right starts at the world's
        // +x in both cases.
        const Vector3 right = rotator->transform().right();
        // About the world's z, x turns to y; about its own z (the world's y), x turns to -z.
        const Vector3 expected = space == engine::Space::World ? Vector3{0, 1, 0} : Vector3{0, 0, -1};
        EXPECT_NEAR(Vector3::Distance(right, expected), 0.0f, 0.03f) << static_cast<int>(space);
    }
}

// From a scale of 1, two seconds at 1 per second give 3 in x and y, while the zero rate leaves z
// at 1. Multiply must not compound from frame to frame: 1.02 to the power of 100 would be about
// 7.2.
TEST_F(EffectsTest, ScalerGrowsTheSameInBothModesAndFreezesWhenPaused) {
    for (const Scaler::ScaleMode mode : {Scaler::ScaleMode::additive, Scaler::ScaleMode::multiply}) {
        engine::World round;
        // Hides the fixture's member of the same name: the pause has to reach the manager in this
        // round's world.
        auto* states = round.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
        auto* scaler = round.CreateGameObject("Grower")->AddComponent<Scaler>();
        scaler->Scale = {1.0f, 1.0f, 0.0f};
        scaler->Mode = mode;
        auto run = [&round](float seconds) {
            for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
                round.Tick(kFrame);
        };
        run(2.0f);
        EXPECT_NEAR(Vector3::Distance(scaler->transform().localScale(), {3, 3, 1}), 0.0f, 1e-3f);
        states->SetState(GameState::Paused);
        run(1.0f);
        EXPECT_NEAR(Vector3::Distance(scaler->transform().localScale(), {3, 3, 1}), 0.0f, 1e-3f);
    }
}

TEST_F(EffectsTest, ScalerWithoutStateManagerGrowsAlways) {
    auto* scaler = world.CreateGameObject("Grower")->AddComponent<Scaler>();
    // A negative rate shrinks: 1 - 0.25 * 2 = 0.5 in x, and 1 + 0.5 * 2 = 2 in y.
    scaler->Scale = {-0.25f, 0.5f, 0.0f};
    Run(2.0f);
    EXPECT_NEAR(Vector3::Distance(scaler->transform().localScale(), {0.5f, 2.0f, 1.0f}), 0.0f, 1e-3f);
}

} // namespace
