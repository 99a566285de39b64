/*
 * Checks that sending the application to the background opens the pause menu over gameplay or a
 * level-up choice, but not when the game is already paused, and that coming back changes nothing.
 * Each row builds its own world, so no open menu or state carries over to the next.
 */
#include "game/core/PauseOnFocusLoss.h"

#include "engine/core/World.h"
#include "engine/ui/DefaultControls.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboPauseMenu.h"
#include "game/core/NimboPauseMenuBuilder.h"

#include <gtest/gtest.h>

using game::GameState;

TEST(PauseOnFocusLossTest, SwitchingAwayPausesARunningOrChoosingRunOnly) {
    struct Case {
        GameState before;
        bool opens;
    };
    for (const Case& c : {Case{GameState::Gameplay, true}, Case{GameState::GameplayMenu, true},
                          Case{GameState::Paused, false}}) {
        engine::World world;
        auto* states =
            world.CreateGameObject("GameStateManager")->AddComponent<game::NimboGameStateManager>();
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
        engine::GameObject* hud = engine::DefaultControls::CreateUIObject("HUD", &canvas->transform());
        game::NimboPauseMenu* menu =
            game::NimboPauseMenuBuilder::Build(&canvas->transform(), &hud->transform()).menu;
        world.CreateGameObject("PauseOnFocusLoss")->AddComponent<game::PauseOnFocusLoss>()->menu = menu;
        // Lets the components start before the state is set and the pause is sent.
        world.Tick(1.0f / 60.0f);
        states->SetState(c.before);
        world.SendApplicationPause(true);
        // In the Paused row the state is Paused as well, so only the menu tells whether the
        // component acted.
        EXPECT_EQ(menu->IsOpen(), c.opens) << static_cast<int>(c.before);
        EXPECT_EQ(states->CurrentGameState(), GameState::Paused);
        world.SendApplicationPause(false);
        EXPECT_EQ(menu->IsOpen(), c.opens) << "coming back finds the run still paused";
    }
}
