/*
 * Moves the camera part of the way, each physics step, toward a goal built from the target's
 * position, nose direction and the player's speed. Awake measures the offset from the authored
 * target before Start switches to the player, so that order matters.
 */
#include "game/player/CameraController.h"

#include "engine/math/Mathf.h"
#include "game/core/GameplayOnly.h"
#include "game/player/Player.h"

namespace game {

engine::Transform* CameraController::Target() const {
    engine::GameObject* object = target.Get();
    return object ? &object->transform() : nullptr;
}

void CameraController::SetTarget(engine::Transform* value) {
    target = value ? value->gameObject() : nullptr;
}

void CameraController::Awake() {
    // A rejected duplicate stops here, before it measures an offset.
    if (!Claim(this, Duplicate::RemoveComponent)) return;
    if (CameraOffset == engine::Vector3::zero() && Target())
        CameraOffset = transform().position() - Target()->position();
}

void CameraController::Start() {
    if (Player* player = Player::Instance()) SetTarget(&player->transform());
    GameplayOnly::Follow(this, &CameraController::Instance_OnGameStateChanged);
}

void CameraController::OnDestroy() {
    GameplayOnly::Unfollow(this, &CameraController::Instance_OnGameStateChanged);
    Release(this);
}

void CameraController::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void CameraController::FixedUpdate() {
    engine::Transform* followed = Target();
    if (!followed) return;
    Player* player = Player::Instance();
    float v = player ? player->Velocity().magnitude() : 0.0f;
    lookAheadDirection = followed->up() * v * lookAheadModifier;
    // With the default values a speed of 1 gives zoom 0.9 and a speed of 2 gives 1.25, stretching
    // the whole offset.
    float zoom = zoomModifierBase + v * zoomModifierBySpeed;
    engine::Vector3 goal = followed->position() + CameraOffset * zoom + lookAheadDirection;
    engine::Vector3 position = transform().position();
    // At FollowSpeed 0.1, a gap of 5 units closes by half in one step and a gap of 10 or more
    // closes fully. The 0.01 floor keeps small gaps closing.
    float blend = engine::Mathf::Clamp(FollowSpeed * (position - goal).magnitude(), 0.01f, 1.0f);
    transform().SetPosition(position + (goal - position) * blend);
}

} // namespace game
