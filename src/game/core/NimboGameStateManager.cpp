#include "game/core/NimboGameStateManager.h"

#include "engine/core/Singleton.h"

namespace game {

using Slot = engine::Singleton<NimboGameStateManager>;

NimboGameStateManager* NimboGameStateManager::Instance() {
    return Slot::Instance();
}

void NimboGameStateManager::Awake() {
    Slot::Claim(this, Slot::Duplicate::RemoveComponent);
}

void NimboGameStateManager::OnDestroy() {
    Slot::Release(this);
}

void NimboGameStateManager::SetState(GameState newGameState) {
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
