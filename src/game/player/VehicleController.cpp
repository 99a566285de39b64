/*
 * Turns the stick into a drive force and a turning torque on the car's body in each physics step,
 * then damps the spin. One signed angle between stick and car axis decides the torque, the
 * reversing and the wheels' yaw. Wheels and weapon slots are gathered once in Awake, so ones added
 * later are not picked up.
 */
#include "game/player/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/InputController.h"
#include "game/player/SteeringAngle.h"
#include "game/player/VehicleWheelController.h"
#include "game/weapons/WeaponSlot.h"

#include <algorithm>
#include <cmath>

namespace game {

void VehicleController::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    for (WeaponSlot* slot : gameObject()->GetComponentsInChildren<WeaponSlot>(true))
        weaponSlots.emplace_back(slot);
    for (auto* wheel : gameObject()->GetComponentsInChildren<VehicleWheelController>(true))
        wheels.emplace_back(wheel);
}

void VehicleController::FixedUpdate() {
    InputController* input = InputController::Instance();
    // A stick at rest skips driving altogether: the wheels keep their last yaw, while the damping
    // below still runs.
    if (input && input->AxisInput().sqrMagnitude() >= 9.9999994e-11f) Drive(input->AxisInput());
    engine::Rigidbody2D* body = rb.Get();
    // A factor of 0 would make the spin infinite; it means no damping.
    if (body && RotationDampingFactor != 0.0f)
        body->SetAngularVelocity(body->angularVelocity() / RotationDampingFactor);
}

void VehicleController::Drive(engine::Vector2 stick) {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    engine::Vector2 forward = transform().forward();
    float angle = SteeringAngle(stick, forward);
    float spread = std::fabs(angle);
    bool reversing = spread > ReverseAngle && body->velocity().y < ReverseThresholdSpeed;
    float direction = reversing ? -1.0f : 1.0f;
    body->AddForce(forward * Speed * direction);
    // In reverse the target is the half turn nearest the stick, so the tail lines up with it. At
    // 175 degrees the error is 5 instead of -175.
    float aim = reversing ? engine::Mathf::Sign(angle) * 180.0f : 0.0f;
    body->AddTorque((aim - angle) * RotationSpeed);
    SteerWheels(angle, direction);
}

void VehicleController::SteerWheels(float angle, float direction) {
    float spread = std::fabs(angle);
    bool reversing = direction < 0.0f;
    for (const auto& ref : wheels) {
        VehicleWheelController* wheel = ref.Get();
        if (!wheel || wheel->Steering() == SteeringType::none) continue;
        float side = engine::Mathf::Sign(angle) * direction *
                     (wheel->Steering() == SteeringType::reverse ? -1.0f : 1.0f);
        // Forward, a spread of 40 with a limit of 25 yaws a normal wheel by 25 and a reverse one
        // by -25. Reversing at 175, a normal wheel gets -175 + 180 = 5.
        float yaw = reversing ? std::max(spread, wheel->MaxSteering()) * side + 180.0f
                              : std::min(spread, wheel->MaxSteering()) * side;
        wheel->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

} // namespace game
