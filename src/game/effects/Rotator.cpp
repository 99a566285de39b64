#include "game/effects/Rotator.h"

#include "engine/core/Time.h"
#include "game/core/NimboGameStateManager.h"

namespace game {

void Rotator::Start() {
    if (NimboGameStateManager* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Add(this, &Rotator::Instance_OnGameStateChanged);
}

void Rotator::OnDestroy() {
    if (NimboGameStateManager* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Remove(this, &Rotator::Instance_OnGameStateChanged);
}

void Rotator::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void Rotator::Update() {
    transform().Rotate(Direction * engine::Time::deltaTime(), space);
}

} // namespace game
