/*
 * Turns the object by Direction times the frame time, so 90 degrees per second over 0.02 seconds
 * gives 1.8 degrees. It stays subscribed while disabled, so the return to Gameplay can enable it
 * again.
 */
#include "game/effects/Rotator.h"

#include "engine/core/Time.h"
#include "game/core/GameplayOnly.h"

namespace game {

void Rotator::Start() {
    GameplayOnly::Follow(this, &Rotator::Instance_OnGameStateChanged);
}

void Rotator::OnDestroy() {
    GameplayOnly::Unfollow(this, &Rotator::Instance_OnGameStateChanged);
}

void Rotator::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void Rotator::Update() {
    transform().Rotate(Direction * engine::Time::deltaTime(), space);
}

} // namespace game
