/*
 * Opens the menu on a focus loss only when a state manager exists, because Open relies on one, and
 * the game is not yet Paused.
 */
#include "game/core/PauseOnFocusLoss.h"

#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboPauseMenu.h"

namespace game {

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
    const NimboGameStateManager* states = NimboGameStateManager::Instance();
    if (!paused || !menu || menu->IsOpen() || !states) return;
    if (states->CurrentGameState() != GameState::Paused) menu->Open();
}

} // namespace game
