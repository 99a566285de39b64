/*
 * Moves a triggered pickup from its starting point to the car and collects it within
 * collectDistance. Every flight frame works out the position anew from originPosition, the car's
 * current place and the two curves, so nothing accumulates except timer.
 */
#include "game/pickups/Collectable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameplayOnly.h"
#include "game/player/Player.h"

#include <algorithm>

namespace game {

void Collectable::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

void Collectable::Start() {
    originPosition = transform().position();
    GameplayOnly::Follow(this, &Collectable::OnGameStateChanged);
}

void Collectable::OnDestroy() {
    GameplayOnly::Unfollow(this, &Collectable::OnGameStateChanged);
}

void Collectable::OnGameStateChanged(GameState state) {
    // Disabling keeps timer and position, so the flight resumes where it stopped.
    SetEnabled(state == GameState::Gameplay);
}

void Collectable::TriggerCollection() {
    collectionTriggered = true;
}

void Collectable::Collect() {
    collected = true;
    Collected.Invoke();
}

// The car is chased where it is now, so a pickup follows a car that drives on.
void Collectable::Update() {
    const Player* player = Player::Instance();
    if (!collectionTriggered || !moveable || !player) return;
    // Curve time, not seconds: at speed 2 the distance curve is read at its end, 1, after half a
    // second.
    timer += engine::Time::deltaTime() * speed;
    const engine::Vector3 car = player->transform().position();
    const float along = distanceCurve.Evaluate(std::min(timer, 1.0f));
    engine::Vector3 position = originPosition + (car - originPosition) * along;
    position.z -= 2.0f * heightCurve.Evaluate(timer);
    transform().SetPosition(position);
    if (engine::Vector3::Distance(position, car) <= collectDistance) Collect();
}

} // namespace game
