/*
 * Opening and closing toggle the overlay object and switch the shared state manager between Paused
 * and the state found at opening. The back key goes through the same two methods, choosing by
 * whether the overlay is active.
 */
#include "game/core/NimboPauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/NimboGameStateManager.h"

namespace game {

void NimboPauseMenu::Open() {
    NimboGameStateManager* states = NimboGameStateManager::Instance();
    // Read before the switch to Paused, or Close would have nothing to go back to.
    previousGameState = states->CurrentGameState();
    if (previousGameState != GameState::Paused) states->SetState(GameState::Paused);
    gameObject()->SetActive(true);
}

void NimboPauseMenu::Close() {
    gameObject()->SetActive(false);
    NimboGameStateManager* states = NimboGameStateManager::Instance();
    // A game that was already paused at opening stays so.
    if (previousGameState != states->CurrentGameState()) states->SetState(previousGameState);
}

bool NimboPauseMenu::IsOpen() const {
    return gameObject()->activeSelf();
}

void NimboPauseMenuBackKey::OnEnable() {
    engine::Input::Back().Add(this, &NimboPauseMenuBackKey::OnBack);
}

void NimboPauseMenuBackKey::OnDisable() {
    engine::Input::Back().Remove(this, &NimboPauseMenuBackKey::OnBack);
}

void NimboPauseMenuBackKey::OnBack() {
    if (!menu) return;
    if (menu->IsOpen())
        menu->Close();
    else
        menu->Open();
}

} // namespace game
