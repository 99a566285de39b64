#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"

namespace game {

// Turns its object at a constant angular speed while the game is in Gameplay. Objectives steer
// it through Direction. Without a game-state manager it turns in every state.
class Rotator : public engine::Component {
public:
    // Degrees per second about x, y and z.
    engine::Vector3 Direction;
    engine::Space space = engine::Space::Self;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void Instance_OnGameStateChanged(GameState state);
};

} // namespace game
