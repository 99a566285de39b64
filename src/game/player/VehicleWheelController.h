#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game {

class VehicleController;

enum class SteeringType : std::int32_t { none = 0, normal = 1, reverse = 2 };

// A wheel of the force-driven car: resists sliding sideways and rolling, and spins its tyre.
class VehicleWheelController : public engine::Component {
public:
    float RollingResistance = 0.0f;
    float SideResistance = 0.0f;
    SteeringType steering = SteeringType::none;
    float maxSteering = 0.0f;
    float wheelRadius = 0.4f;

    SteeringType Steering() const { return steering; }
    float MaxSteering() const { return maxSteering; }

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<VehicleController> controller;
    engine::Ref<engine::GameObject> wheelTransform;
};

} // namespace game
