#pragma once

#include "engine/math/Vector2.h"

namespace game {

// Signed degrees between the car's axis and the stick: positive when the stick lies clockwise of
// the axis (and when the two are in line), negative counter-clockwise.
inline float SteeringAngle(engine::Vector2 stick, engine::Vector2 axis) {
    float angle = engine::Vector2::Angle(stick, axis);
    return stick.x * axis.y - stick.y * axis.x < 0.0f ? -angle : angle;
}

} // namespace game
