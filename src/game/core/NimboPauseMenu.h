#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"

namespace game {

// The in-level pause overlay; it sits on the overlay itself, which starts inactive. Opening
// pauses the game, closing gives back the state it found (a level-up choice stays open).
class NimboPauseMenu : public engine::Component {
public:
    void Open();
    void Close();
    bool IsOpen() const;
    GameState PreviousGameState() const { return previousGameState; }

private:
    GameState previousGameState = GameState::Gameplay;
};

// The Escape key, the "back" action, opens the pause menu and closes it again while open. It
// lives beside the pause button, since the overlay is inactive while the menu is shut.
class NimboPauseMenuBackKey : public engine::Component {
public:
    engine::Ref<NimboPauseMenu> menu;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBack();
};

} // namespace game
