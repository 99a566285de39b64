/*
 * Parks a car inside or outside a repair circle and checks how the progress fills, drains, freezes
 * and pays out. The fixture wakes the car first and the objective second; tests then move the car
 * with Park and time with Run. Progress gains a second per second inside and loses it at the same
 * rate outside. At the activation time the objective raises Activated and its objects are
 * destroyed, so later checks use the ring reference and the counter, not the objective pointer.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/WorldText.h"
#include "game/core/GameLayers.h"
#include "game/core/NimboGameStateManager.h"
#include "game/effects/Rotator.h"
#include "game/pickups/HealObjective.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

struct ObjectiveTest : ::testing::Test {
    engine::World world;
    NimboGameStateManager* states = nullptr;
    engine::GameObject* car = nullptr;
    HealObjective* objective = nullptr;
    engine::Ref<engine::CircleRenderer> ring;
    engine::Ref<engine::WorldText> text;
    int activations = 0;

    ObjectiveTest() {
        // A negative number means the layer name is unknown, so the layers are not defined again
        // when an earlier test has done it.
        if (engine::LayerMask::NameToLayer(GameLayers::PlayerName) < 0) GameLayers::Define();
        states = world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
        {
            engine::BuildScope scope(world);
            car = world.CreateGameObject("Car");
            car->SetLayer(GameLayers::Player);
            car->transform().SetPosition({50.0f, 0.0f, 0.0f});
            car->AddComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
            car->AddComponent<Player>();
        }
        // Lasts to the end of the constructor, so the objective wakes with its mask, radius and
        // children already set.
        engine::BuildScope scope(world);
        engine::GameObject* root = world.CreateGameObject("Repair");
        objective = root->AddComponent<HealObjective>();
        // A mask has one bit per layer; shifting 1 by the layer's number selects the car's layer
        // alone.
        objective->layerMask = 1 << GameLayers::Player;
        objective->radius = 5.0f;
        ring = world.CreateGameObject("Ring", &root->transform())->AddComponent<engine::CircleRenderer>();
        ring->thickness = 0.05f;
        objective->activationProgressCircle = ring.Get();
        text = world.CreateGameObject("Text", &root->transform())->AddComponent<engine::WorldText>();
        objective->progressText = text.Get();
        objective->rotator = world.CreateGameObject("Spin", &root->transform())->AddComponent<Rotator>();
        objective->Activated.Add([this] { ++activations; });
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            world.Tick(kStep);
    }
    void Park(bool inside) { car->transform().SetPosition({inside ? 2.0f : 50.0f, 0.0f, 0.0f}); }
    // The reference turns empty once the ring is destroyed, so it can be asked after the objective
    // has gone.
    bool Gone() const { return !ring; }
};

TEST_F(ObjectiveTest, StartsEmptyAndShowsItsCircle) {
    EXPECT_EQ(text->text, "0%");
    EXPECT_EQ(ring->fillAmount, 0.0f);
    // The scale is the diameter, twice the radius of 5.
    EXPECT_NEAR(ring->transform().localScale().x, 10.0f, 1e-5f);
    EXPECT_EQ(objective->rotator->Direction.z, objective->rotatorSpeedDeactivated);
}

TEST_F(ObjectiveTest, FillsInsideDrainsOutsideAndResumes) {
    Park(true);
    Run(3.0f);
    EXPECT_TRUE(objective->PlayerIsInside());
    EXPECT_NEAR(objective->CurrentActivationTime(), 3.0f, 0.05f);
    EXPECT_EQ(objective->rotator->Direction.z, objective->rotatorSpeedActivated);
    // 3 s shown as 60% means an activation time of 5 s. The test goes from 3 s down to 2 s and
    // back to 3 s, so it stays short of a pay-out.
    EXPECT_EQ(text->text, "60%");
    Park(false);
    Run(1.0f);
    EXPECT_NEAR(objective->CurrentActivationTime(), 2.0f, 0.05f);
    EXPECT_EQ(objective->rotator->Direction.z, objective->rotatorSpeedDeactivated);
    Park(true);
    Run(1.0f);
    EXPECT_NEAR(objective->CurrentActivationTime(), 3.0f, 0.05f);
    EXPECT_EQ(activations, 0);
}

TEST_F(ObjectiveTest, DrainsNoLowerThanEmpty) {
    Park(true);
    Run(1.0f);
    Park(false);
    // Draining for 3 s from 1 s of progress would give -2 without the stop at 0.
    Run(3.0f);
    EXPECT_EQ(objective->CurrentActivationTime(), 0.0f);
    EXPECT_EQ(text->text, "0%");
}

TEST_F(ObjectiveTest, PaysOutOnceAtFullHealthAndGoes) {
    Park(true);
    const float health = Player::Instance()->CurrentHealth();
    // One step short of the activation time.
    Run(objective->activationTime - kStep);
    EXPECT_EQ(activations, 0);
    EXPECT_NE(text->text, "100%");
    // Several steps in one frame: still only one pay-out.
    world.Tick(kStep * 4.0f);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Player::Instance()->CurrentHealth(), health);
    Run(1.0f);
    EXPECT_EQ(activations, 1);
}

TEST_F(ObjectiveTest, ShowsOneHundredPercentOnThePayingStep) {
    Park(true);
    Run(objective->activationTime - 0.1f);
    std::string shown;
    // The text is read inside the event because its object is destroyed with the objective.
    objective->Activated.Add([&] { shown = text->text; });
    // The limit of 20 ticks ends the loop even if the objective never pays.
    for (int i = 0; i < 20 && !Gone(); ++i)
        world.Tick(kStep);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(shown, "100%");
}

TEST_F(ObjectiveTest, PauseKeepsProgressAndTestsAtOnceOnResume) {
    Park(true);
    Run(2.0f);
    for (GameState frozen : {GameState::Paused, GameState::GameplayMenu}) {
        const float progress = objective->CurrentActivationTime();
        states->SetState(frozen);
        Park(false);
        Run(2.0f);
        EXPECT_EQ(objective->CurrentActivationTime(), progress);
        Park(true);
        world.Tick(kStep); // the physics sees the car back inside
        states->SetState(GameState::Gameplay);
        // No tick lies between the state change and this check, so the objective has to look for
        // the car during the change itself.
        EXPECT_TRUE(objective->PlayerIsInside());
        Run(0.5f);
        states->SetState(GameState::Gameplay);
    }
    // 2 s from before the loop plus 0.5 s of play in each of its two rounds.
    EXPECT_NEAR(objective->CurrentActivationTime(), 3.0f, 0.07f);
}

} // namespace
