#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class NimboVehicleControllerArcade;

// A visible wheel: steers toward the stick and spins with the car's speed.
class NimboVehicleWheelControllerArcade : public engine::Component {
public:
    float maxWheelSteering = 25.0f;
    float wheelRadius = 0.45f;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<NimboVehicleControllerArcade> controller;
    engine::Ref<engine::GameObject> wheel;
};

} // namespace game
