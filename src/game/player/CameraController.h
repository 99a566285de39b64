#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"

namespace game {

// Keeps the top-down camera on the car: looks ahead along the nose, pulls back with speed and
// eases toward its goal faster the further away it is. Frozen outside Gameplay.
class CameraController : public engine::Component, public engine::Singleton<CameraController> {
public:
    float FollowSpeed = 0.1f;
    // Camera position relative to the target at zoom 1; zero means "as placed in the scene".
    engine::Vector3 CameraOffset;
    float lookAheadModifier = 18.0f;
    float zoomModifierBase = 0.55f;
    float zoomModifierBySpeed = 0.35f;

    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target);
    engine::Vector3 LookAheadDirection() const { return lookAheadDirection; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Instance_OnGameStateChanged(GameState state);

    engine::Ref<engine::GameObject> target;
    engine::Vector3 lookAheadDirection;
};

} // namespace game
