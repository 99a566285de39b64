/*
 * Checks that opening the pause menu pauses the game and that closing it gives back the state it
 * found, whether by direct calls, buttons or the Escape key. SetUp creates the state manager with
 * a recorder listening to it, then a canvas with a HUD, and has the builder add the menu. The
 * tests look at the current state, the recorded events and what the UI shows.
 */
#include "game/core/NimboPauseMenu.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UI.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboPauseMenuBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using game::GameState;

namespace {

struct Recorder : engine::Component {
    std::vector<GameState> seen;
    void OnChanged(GameState s) { seen.push_back(s); }
};

class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* managerObject = world.CreateGameObject("GameStateManager");
        states = managerObject->AddComponent<game::NimboGameStateManager>();
        recorder = managerObject->AddComponent<Recorder>();
        states->OnGameStateChanged.Add(recorder, &Recorder::OnChanged);
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
        engine::GameObject* hud = engine::DefaultControls::CreateUIObject("HUD", &canvas->transform());
        menu = game::NimboPauseMenuBuilder::Build(&canvas->transform(), &hud->transform()).menu;
        // One tick lets the new components start before a test uses the menu.
        world.Tick(1.0f / 60.0f);
    }

    // Asks the UI by path on each call, so the answer is what is on screen and not the menu's own
    // flag. The result is dereferenced at once, so the path has to name an existing object.
    bool Shown() const { return engine::UI::Describe("InGame/PauseMenu")->visible; }

    // Feeds the key down and then up, so the key is free again and the next call counts as a new
    // press. No tick is needed afterwards: the tests see the menu change as soon as this returns.
    static void PressEscape() {
        engine::InputEvent key;
        key.key = engine::Key::Escape;
        key.type = engine::InputEvent::Type::KeyDown;
        engine::Input::Feed({key});
        key.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Feed({key});
    }

    engine::World world;
    game::NimboGameStateManager* states = nullptr;
    Recorder* recorder = nullptr;
    game::NimboPauseMenu* menu = nullptr;
};

} // namespace

TEST_F(PauseMenu, ClosingGivesBackTheStateItFound) {
    const GameState G = GameState::Gameplay, P = GameState::Paused, M = GameState::GameplayMenu;
    struct Case {
        const char* name;
        GameState before;
        std::vector<GameState> onOpen;
        std::vector<GameState> onClose;
    };
    // Closing over a level-up choice must send GameplayMenu and not Gameplay, or the choice would
    // be lost. If the game was paused already, neither step changes the state, so no event comes
    // and it stays paused after closing.
    const Case cases[] = {
        {"from play", G, {P}, {G}},
        {"over a level-up choice", M, {P}, {M}},
        {"while already paused", P, {}, {}},
    };
    for (const Case& c : cases) {
        // The rows share one manager, and going from the last row's state to this one can raise an
        // event itself, so the recorder is emptied only after this call.
        states->SetState(c.before);
        recorder->seen.clear();
        menu->Open();
        EXPECT_EQ(states->CurrentGameState(), P) << c.name;
        EXPECT_EQ(recorder->seen, c.onOpen) << c.name;
        EXPECT_TRUE(Shown()) << c.name;
        recorder->seen.clear();
        menu->Close();
        EXPECT_EQ(states->CurrentGameState(), c.before) << c.name;
        EXPECT_EQ(recorder->seen, c.onClose) << c.name;
        EXPECT_FALSE(Shown()) << c.name;
    }
}

TEST_F(PauseMenu, ButtonsOpenAndClose) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::UI::Press("InGame/HUD/PauseButton"), "");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(states->CurrentGameState(), GameState::Paused);
    EXPECT_EQ(engine::UI::Press("InGame/PauseMenu/ResumeButton"), "");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(states->CurrentGameState(), GameState::Gameplay);
}

TEST_F(PauseMenu, EscapeOpensAndClosesAgain) {
    PressEscape();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(states->CurrentGameState(), GameState::Paused);
    PressEscape();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(states->CurrentGameState(), GameState::Gameplay);
    // Two presses give exactly two events, so the key-up halves change nothing.
    EXPECT_EQ(recorder->seen, (std::vector<GameState>{GameState::Paused, GameState::Gameplay}));
}
