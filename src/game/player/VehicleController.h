#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace game {

class VehicleWheelController;
class WeaponSlot;

// A car driven through forces on its physics body: pushes along its forward axis, turns with
// torque toward the stick and reverses when the stick points behind it at low speed.
class VehicleController : public engine::Component {
public:
    float Speed = 0.0f;
    float RotationSpeed = 0.0f;
    float RotationDampingFactor = 0.0f;
    float ReverseAngle = 170.0f;
    float ReverseThresholdSpeed = 1.0f;

    const std::vector<engine::Ref<WeaponSlot>>& WeaponSlots() const { return weaponSlots; }
    engine::Rigidbody2D* RB() const { return rb.Get(); }

    void Awake() override;
    void FixedUpdate() override;

private:
    void Drive(engine::Vector2 stick);
    void SteerWheels(float angle, float direction);

    std::vector<engine::Ref<WeaponSlot>> weaponSlots;
    engine::Ref<engine::Rigidbody2D> rb;
    std::vector<engine::Ref<VehicleWheelController>> wheels;
};

} // namespace game
