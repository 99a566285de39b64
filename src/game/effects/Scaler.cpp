#include "game/effects/Scaler.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/NimboGameStateManager.h"

namespace game {

void Scaler::Start() {
    if (NimboGameStateManager* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Add(this, &Scaler::Instance_OnGameStateChanged);
}

void Scaler::OnDestroy() {
    if (NimboGameStateManager* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Remove(this, &Scaler::Instance_OnGameStateChanged);
}

void Scaler::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void Scaler::Update() {
    transform().SetLocalScale(transform().localScale() + Scale * engine::Time::deltaTime());
}

} // namespace game
