/*
 * Applies tyre resistance to the car's body at this wheel and rolls the wheel's first child with
 * the motion. Velocity is read in the wheel's own axes, x sideways and z along the roll, so
 * steering the wheel also turns the direction of its grip.
 */
#include "game/player/VehicleWheelController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/VehicleController.h"

namespace game {

void VehicleWheelController::Awake() {
    controller = gameObject()->GetComponentInParent<VehicleController>();
    if (transform().childCount() > 0) wheelTransform = transform().GetChild(0)->gameObject();
}

void VehicleWheelController::FixedUpdate() {
    VehicleController* car = controller.Get();
    // Fetched on each step because the car finds its body in its own Awake, which may run after
    // this one's.
    engine::Rigidbody2D* body = car ? car->RB() : nullptr;
    if (!body) return;
    engine::Transform& wheel = transform();
    // The wheel's own offset read in the car's frame, as where the tyre grips.
    engine::Vector3 grip = car->transform().TransformPoint(wheel.localPosition());
    engine::Vector3 slide = wheel.InverseTransformDirection(body->GetPointVelocity(grip));
    engine::Vector3 resistance =
        wheel.TransformDirection({-SideResistance * slide.x, 0.0f, -RollingResistance * slide.z});
    body->AddForceAtPosition(resistance, wheel.position());
    if (!wheelTransform) return;
    engine::Vector3 roll = wheel.InverseTransformDirection(body->GetPointVelocity(wheel.position()));
    // Distance over circumference gives turns, so wheelRadius must not be 0. At radius 0.4 and
    // 2.51 units per second, a step of 0.02 seconds turns the tyre about 7.2 degrees.
    float degrees = engine::Time::deltaTime() * (roll.z / (2.0f * engine::Mathf::PI * wheelRadius) * 360.0f);
    wheelTransform->transform().Rotate({degrees, 0.0f, 0.0f});
}

} // namespace game
