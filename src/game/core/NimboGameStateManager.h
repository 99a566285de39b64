#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/core/GameState.h"

namespace game {

using GameStateChangeHandler = engine::Event<GameState>;

// The game state of one level scene. Everything that moves listens to OnGameStateChanged and
// runs only in Gameplay.
class NimboGameStateManager : public engine::Component, public engine::Singleton<NimboGameStateManager> {
public:
    GameState CurrentGameState() const { return currentGameState; }
    GameState PreviousGameState() const { return previousGameState; }

    void SetState(GameState newGameState);
    // Back to the state before the last change; nothing in Gameplay.
    void Unpause();

    GameStateChangeHandler OnGameStateChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    GameState currentGameState = GameState::Gameplay;
    GameState previousGameState = GameState::Gameplay;
};

} // namespace game
