/*
 * Each frame turns this object to the car's steering angle and spins its first child by the car's
 * speed. Both values come from the driving controller found among its parents.
 */
#include "game/player/NimboVehicleWheelControllerArcade.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/player/NimboVehicleControllerArcade.h"

#include <algorithm>
#include <cmath>

namespace game {

void NimboVehicleWheelControllerArcade::Awake() {
    controller = gameObject()->GetComponentInParent<NimboVehicleControllerArcade>();
    if (transform().childCount() > 0) wheel = transform().GetChild(0)->gameObject();
}

void NimboVehicleWheelControllerArcade::Update() {
    NimboVehicleControllerArcade* driving = controller.Get();
    if (!driving) return;
    float angle = driving->AngleToTarget();
    // The wheel turns against the angle's sign, up to its limit: 10 degrees within the limit gives
    // -10.
    float steer = std::min(maxWheelSteering, std::fabs(angle)) * (angle >= 0.0f ? -1.0f : 1.0f);
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, steer));
    if (!wheel) return;
    // Speed arrives as distance per physics step; 0.5 units at 0.02 s is 25 units per second,
    // which the circumference turns into revolutions.
    float turnsPerSecond =
        driving->CurrentVelocity() / engine::Time::fixedDeltaTime / (2.0f * engine::Mathf::PI * wheelRadius);
    wheel->transform().Rotate({turnsPerSecond * 360.0f * engine::Time::deltaTime(), 0.0f, 0.0f});
}

} // namespace game
