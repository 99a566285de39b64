/*
 * Adds Scale times the frame time to the local scale, so 0.5 over 0.02 seconds adds 0.01. Leaving
 * Gameplay disables the component, but the subscription lasts until OnDestroy and can enable it
 * again.
 */
#include "game/effects/Scaler.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameplayOnly.h"

namespace game {

void Scaler::Start() {
    GameplayOnly::Follow(this, &Scaler::Instance_OnGameStateChanged);
}

void Scaler::OnDestroy() {
    GameplayOnly::Unfollow(this, &Scaler::Instance_OnGameStateChanged);
}

void Scaler::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void Scaler::Update() {
    transform().SetLocalScale(transform().localScale() + Scale * engine::Time::deltaTime());
}

} // namespace game
