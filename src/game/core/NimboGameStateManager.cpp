/*
 * Keeps the current and the previous state. Both are stored before the event fires, so a listener
 * that asks the manager already sees the new state.
 */
#include "game/core/NimboGameStateManager.h"

namespace game {

void NimboGameStateManager::Awake() {
    Claim(this, Duplicate::RemoveComponent);
}

void NimboGameStateManager::OnDestroy() {
    Release(this);
}

void NimboGameStateManager::SetState(GameState newGameState) {
    // Setting the current state again neither notifies nor overwrites the previous state.
    if (newGameState == currentGameState) return;
    previousGameState = currentGameState;
    currentGameState = newGameState;
    OnGameStateChanged.Invoke(newGameState);
}

void NimboGameStateManager::Unpause() {
    if (currentGameState == GameState::Gameplay) return;
    currentGameState = previousGameState;
    OnGameStateChanged.Invoke(currentGameState);
}

} // namespace game
