#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"

namespace game {

// Grows (or shrinks) its object's local scale at a constant rate while the game is in Gameplay.
class Scaler : public engine::Component {
public:
    // Both modes grow by the same sum; the multiplying look was never settled.
    enum class ScaleMode { additive = 0, multiply = 1 };

    // Change of the local scale per second, per axis.
    engine::Vector3 Scale;
    ScaleMode Mode = ScaleMode::additive;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void Instance_OnGameStateChanged(GameState state);
};

} // namespace game
